#pragma once
// BoxIce: an ice block that cracks at the player's first touch and shatters at the second into four
// spinning pieces. Each touch pushes the player away as a coin box does (thrown up at 3 from above).

#include <vector>

#include "game/player_contact.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class SpriteRenderer;

class BoxIce final : public Script<BoxIce> {
  public:
    static constexpr const char* kCracked = "stage2_object_ice1";
    static constexpr float kSpinPerFrame = 30;  ///< degrees a frame at the tuned frame rate

    AudioClipRef snd_ice;
    Ref<SpriteRenderer> ice_sprite;                                        ///< found on creation
    std::vector<Ref<GameObject>> brick = std::vector<Ref<GameObject>>(4);  ///< the pieces, inactive until it shatters
    bool isMoving = false;
    float m_time = 0;
    float y_speed = 2.5f;
    int i = 0;
    int touchCount = 0;
    Vec3 obj_position;  ///< home, taken before the first frame

    static void describe(ClassBuilder<BoxIce>& c);
    static void checkFields(const BoxIce& b, FieldProblems& out);

    void onCreate() override;
    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    void onContactEnd(const Contact& contact) override;
    Sequence Moving();

  private:
    // The player's body and feet touch on their own; a touch of the player is counted once.
    PlayerTouches touches_;
};

}  // namespace hl
