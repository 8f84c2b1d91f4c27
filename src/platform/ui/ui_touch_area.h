#pragma once
// The rectangle of a control that pointers hit, when it should differ from the control's art (a thumb-sized
// area around a small arrow). Switching the component off makes the control ignore every input, keys and pads
// included, and lets go of whatever held it: the stage holds the player still this way.

#include "frame/script.h"
#include "platform/render/bounds.h"

namespace hl {

class UITouchArea final : public Script<UITouchArea> {
  public:
    Vec2 size{100, 100};  ///< canvas units before the object's scale
    Vec2 center{0, 0};    ///< offset of the area's centre from the object's position, canvas units

    static void describe(ClassBuilder<UITouchArea>& c);
    void onDisable() override;
    /// In UI world units.
    Bounds worldRect() const;
};

}  // namespace hl
