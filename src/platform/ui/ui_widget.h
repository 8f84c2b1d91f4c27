#pragma once
// The part every drawn widget (label, sprite) shares: a depth that orders it among the others, and a
// rectangle on the canvas. Widgets list themselves while enabled on an active object, so the UI pass and
// the pointer tests never scan the whole world.

#include <cstdint>
#include <vector>

#include "frame/behaviour.h"
#include "frame/class_info.h"
#include "platform/render/bounds.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_pivot.h"

namespace hl {

class World;

class UIWidget {
  public:
    /// Higher depths draw over lower ones and take pointers first; equal depths keep creation order.
    int depth = 0;
    /// Where the rectangle hangs from the object's position.
    UIPivot pivot = UIPivot::Center;

    virtual ~UIWidget();

    /// Adds depth and pivot to a widget class's field table.
    template <class T>
    static void describeWidget(ClassBuilder<T>& c) {
        c.template field<int>("depth", &T::depth);
        c.template field<UIPivot>("pivot", &T::pivot);
    }

    /// The rectangle covered, in UI world units; false when there is nothing to show.
    virtual bool rect(Bounds& out) const = 0;
    /// Adds what it draws to `list`.
    virtual void collect(UIDrawList& list) const = 0;

    const Behaviour& behaviour() const { return *self_; }
    uint64_t serial() const { return serial_; }

    /// Shown widgets of `world`, back to front.
    static std::vector<const UIWidget*> shown(const World& world);
    /// The widget on an object that defines its area (the highest-depth one), or nullptr.
    static const UIWidget* on(const class GameObject& go);

  protected:
    explicit UIWidget(Behaviour* self);
    void show();
    void hide();

  private:
    Behaviour* self_;
    uint64_t serial_;
};

/// Size `canvasUnits` turned into UI world units with the transform's scale.
Vec2 scaledSize(const Behaviour& b, Vec2 canvasUnits);

}  // namespace hl
