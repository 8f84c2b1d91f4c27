#pragma once
// Object14: the bouncing ball. It flies diagonally at `ball_speed` on each axis and turns back where one of
// its four probe lines (A above, B below, C right, D left; only the first that touches counts in a step)
// meets the layers of `layerMask`. It kills a "Player" it touches; "PauseEnemy" (tag "ENEMY") stops it.

#include "game/player_contact.h"
#include "game/messages.h"
#include "frame/script.h"
#include "platform/physics/physics_types.h"

namespace hl {

class AudioSource;

class Object14 final : public Script<Object14> {
  public:
    float ball_speed = 0;  ///< units per second along each axis
    int x_direction = 1;
    int y_direction = 1;
    Ref<GameObject> lineA1, lineA2, lineB1, lineB2, lineC1, lineC2, lineD1, lineD2;  ///< probe end points
    LayerMask layerMask;
    Ref<AudioSource> snd_ball;
    bool isSoundOn = false;
    bool isPaused = false;

    static void describe(ClassBuilder<Object14>& c);
    static void checkFields(const Object14& o, FieldProblems& out);

    void onPhysicsStep() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { isSoundOn = false; }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseEnemy();

  private:
    bool probe(const Ref<GameObject>& a, const Ref<GameObject>& b) const;
    void bounce();
    PlayerTouches touches_;
};

}  // namespace hl
