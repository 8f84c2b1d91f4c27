#pragma once
// Trigger areas that switch linked objects on while the camera's area ("CameraActive") overlaps them and off
// when it leaves, so that far parts of a level cost nothing.
//
// objCollsion: one linked object `obj`, off from 0.5 s after the start (unless active_mode) until the camera
// first reaches the area. magicalMode puts it back at its start position, with an effect, each time it comes
// on (and shows the effect when it goes); penguinMode puts `penguinBall` back at its start instead; a
// platform the player rides stays on when the camera leaves, and with bananaMode the object never goes off
// again. objCollision2: the first obj_index of up to 15 objects, on and off together.

#include <vector>

#include "frame/script.h"

namespace hl {

class EffectControl;

class objCollsion final : public Script<objCollsion> {
  public:
    Ref<GameObject> obj;
    /// Found before the first frame: the object "Player".
    Ref<GameObject> player;
    bool magicalMode = false;
    Ref<EffectControl> magicalEffect;
    bool penguinMode = false;
    Ref<GameObject> penguinBall;
    /// Start position of penguinBall (found before the first frame).
    Vec2 vect;
    bool bananaMode = false;
    /// Found before the first frame: obj itself and its start position.
    Ref<GameObject> objTransform;
    Vec3 obj_pos;
    bool active_mode = false;

    static constexpr float kSettleTime = 0.5f;

    static void describe(ClassBuilder<objCollsion>& c);
    void onStart() override { startSequence(SetUp()); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;

  private:
    Sequence SetUp();
    void showEffect();
    /// Camera areas overlapping this one now.
    int cameraInside_ = 0;
};

class objCollision2 final : public Script<objCollision2> {
  public:
    static constexpr int kSlots = 15;
    std::vector<Ref<GameObject>> obj = std::vector<Ref<GameObject>>(kSlots);
    /// How many slots, from the first, are in use.
    int obj_index = 0;

    static void describe(ClassBuilder<objCollision2>& c);
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;

  private:
    void setAll(bool on);
};

}  // namespace hl
