#pragma once
// Pins its object to a corner, an edge or the centre of the canvas (inside the display's safe area unless
// told otherwise), `offset` canvas units away. It places the object when switched on and again whenever the
// canvas, the safe area or the offset changes, so a tween may move the object in between; anchor a parent
// group and tween its children to keep both.

#include "frame/script.h"
#include "platform/ui/ui_pivot.h"

namespace hl {

class UIAnchor final : public Script<UIAnchor> {
  public:
    UIPivot side = UIPivot::Center;
    Vec2 offset{0, 0};  ///< canvas units from the anchor point (x right, y up)
    bool safeArea = true;

    static void describe(ClassBuilder<UIAnchor>& c);

    void onEnable() override;
    void onFrame() override;
    /// Where the anchor puts the object now (world point).
    Vec2 anchoredPosition() const;
    /// Places the object now.
    void apply();

  private:
    Vec2 applied_{};
    bool placed_ = false;
};

}  // namespace hl
