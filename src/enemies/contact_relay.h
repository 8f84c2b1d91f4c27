#pragma once
// ContactRelay: passes the solid contacts of its object's colliders on to the scripts of its parent.
//
// An enemy meets the player through a trigger on its own object (layer "Enemy") and stands on the ground
// with a solid foot on a child (layer "EnemyFoot", which the player passes through). An enemy whose rules
// react to the ground it lands on (the hopper) puts this on the foot, so it hears the foot's contacts as
// its own.

#include "frame/contact.h"
#include "frame/script.h"

namespace hl {

class ContactRelay final : public Script<ContactRelay> {
  public:
    static void describe(ClassBuilder<ContactRelay>& c) { c.name("ContactRelay"); }
    void onContactBegin(const Contact& c) override { forward(c, &Behaviour::onContactBegin); }
    void onContactEnd(const Contact& c) override { forward(c, &Behaviour::onContactEnd); }

  private:
    void forward(const Contact& c, void (Behaviour::*hook)(const Contact&)) {
        Transform* parent = transform().parent();
        if (!parent) return;
        GameObject& target = parent->gameObject();
        const auto& scripts = target.components();
        const size_t n = scripts.size();  // as the physics hands hooks out: later additions hear the next one
        for (size_t i = 0; i < n && i < scripts.size(); ++i) {
            if (target.isDestroyed() || !target.activeInHierarchy()) return;
            if (Behaviour* b = scripts[i].get(); b->alive()) (b->*hook)(c);
        }
    }
};

}  // namespace hl
