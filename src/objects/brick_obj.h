#pragma once
// BrickObj: a brick the player breaks with a hit from below near its middle, into 6 (or 4) pieces that fly
// apart for 2 seconds before the brick switches itself off. As the special box (`stage6_box_mode`) any
// touch breaks it, 0.1 s later, into four pieces. Its solid part is `brick_collider`, a child of its own.
//
// A broken brick stays broken: switched on again (the camera waking what comes into view) it shows and
// blocks nothing, and a special box answers only its first touch.

#include <vector>

#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class BrickObj final : public Script<BrickObj> {
  public:
    std::vector<Ref<GameObject>> brick = std::vector<Ref<GameObject>>(6);  ///< the pieces, hidden until it breaks
    std::vector<Vec3> brickTransform = std::vector<Vec3>(6);  ///< the pieces' places, taken on creation
    bool isMoving = false;                                    ///< the shatter is running
    float m_time = 0;                                         ///< seconds since the shatter began
    float y_speed = 2.5f;                                     ///< the pieces' upward speed now
    bool isFirst = true;                                      ///< whole
    int i = 0;
    bool four_brick_mode = false;  ///< 4 pieces instead of 6
    bool stage6_box_mode = false;  ///< special box: any touch breaks it, after 0.1 s
    Ref<GameObject> brick_collider;
    AudioClipRef snd_brick;

    static constexpr float kHitMargin = 0.1f;     ///< the player's pivot this far below the brick's centre
    static constexpr float kHitHalfWidth = 0.15f;  ///< and this close to it sideways
    static constexpr float kBoxDelay = 0.1f;
    static constexpr float kBoxSolidFor = 0.2f;  ///< a special box stays solid this long into its shatter

    static void describe(ClassBuilder<BrickObj>& c);
    static void checkFields(const BrickObj& b, FieldProblems& out);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider2D& other) override;
    Sequence Moving();
    Sequence BoxMode();

  private:
    int pieceCount() const { return four_brick_mode ? 4 : 6; }
    void showPieces(int count, bool on);
    bool boxPending_ = false;  // a special box's delay is running: more touches change nothing
};

}  // namespace hl
