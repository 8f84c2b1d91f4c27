#pragma once
// An on/off switch: a click flips `value`; onChange fires whenever the value changes, from a click or from
// code (its bindings get the new value as a bool argument). `checkmark` is shown while the value is true.

#include "frame/script.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_event.h"

namespace hl {

class Toggle final : public Script<Toggle>, public UIControl {
  public:
    bool value = false;
    UIEvent onChange;
    Ref<GameObject> checkmark;  ///< activated while value is true

    static void describe(ClassBuilder<Toggle>& c);

    Toggle() : UIControl(this) {}
    void onEnable() override;
    void onDisable() override { unlisten(); }

    /// Changes the value; onChange fires when it differs (and notify is true).
    void set(bool v, bool notify = true);

  protected:
    void clicked() override { set(!value); }

  private:
    void showCheckmark();
};

}  // namespace hl
