#pragma once
// Puts one on-screen control (left, right or jump) where the player's touch layout has it, at its size and
// opacity (game/touch_layout.h): it moves and scales its own object, the control's parent, and sets the
// opacity of the control's look. It reads the record each time the control is switched on, so a level opens
// with the layout last saved on the controls page, and places the control again whenever the canvas or the
// safe area changes (a window resized, a phone turned).

#include "frame/fields.h"
#include "frame/script.h"
#include "game/touch_layout.h"

namespace hl {

/// Level data names the control "left", "right" or "jump".
template <>
struct FieldCodec<TouchControl> {
    static bool parse(std::string_view s, TouchControl& v, const FieldContext&, std::string& err);
    static std::string format(const TouchControl& v);
    static void copy(TouchControl& d, const TouchControl& s, const CloneMap&) { d = s; }
};

class TouchPlacement final : public Script<TouchPlacement> {
  public:
    TouchControl control = TouchControl::Left;

    static void describe(ClassBuilder<TouchPlacement>& c);

    void onEnable() override;
    void onFrame() override;

  private:
    void place();
    TouchLayout layout_ = TouchLayout::defaults();
};

}  // namespace hl
