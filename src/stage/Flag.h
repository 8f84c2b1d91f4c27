#pragma once
// The goal flag: a trigger area with a waving animation. Reaching it with the player sends "CheckChoiceLife"
// to "GameManager" (the stage clear) and "PlayerArrive" to the player. It waves only while in view.

#include "frame/script.h"
#include "platform/render/animator.h"

namespace hl {

class Flag final : public Script<Flag> {
  public:
    /// The flag's own animator, taken on creation.
    Ref<Animator> anim;

    static void describe(ClassBuilder<Flag>& c) { c.name("Flag"); }

    void onCreate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace hl
