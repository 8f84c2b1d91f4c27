#pragma once
// The rewards of the life packs: bound in the scene to the purchase buttons' success and failure events.

#include "frame/script.h"
#include "platform/ui/label.h"
#include "state/user_data.h"

namespace hl {

class IAPScript final : public Script<IAPScript> {
  public:
    Ref<Label> lifeLb;
    UserData user;

    static void describe(ClassBuilder<IAPScript>& c) {
        c.name("IAPScript");
        c.field("lifeLb", &IAPScript::lifeLb);
        c.method("Reward100", &IAPScript::Reward100);
        c.method("Reward250", &IAPScript::Reward250);
        c.method("Reward500", &IAPScript::Reward500);
        c.method("Failed", &IAPScript::Failed);
    }

    void Reward100() { Reward(100); }
    void Reward250() { Reward(250); }
    void Reward500() { Reward(500); }
    /// A failed purchase changes nothing.
    void Failed() {}

  private:
    void Reward(int lives);
};

}  // namespace hl
