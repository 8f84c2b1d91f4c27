/*
 * Keeps the list of shown widgets and answers two questions from it or from an object: what to
 * draw in which order, and which widget defines an object's area. Derived widgets enter and leave
 * the list through show and hide.
 */
#include "platform/ui/ui_widget.h"

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "platform/art/sprites.h"
#include "platform/render/enabled_list.h"

namespace hl {
namespace {
uint64_t g_widgetSerial = 0;
}

UIWidget::UIWidget(Behaviour* self) : self_(self), serial_(++g_widgetSerial) {}

// Leaving the list here keeps it from holding a pointer to a destroyed widget.
UIWidget::~UIWidget() {
    hide();
}

void UIWidget::show() {
    EnabledList<UIWidget>::add(this);
}
void UIWidget::hide() {
    EnabledList<UIWidget>::remove(this);
}

std::vector<const UIWidget*> UIWidget::shown(const World& world) {
    std::vector<const UIWidget*> out;
    for (const UIWidget* w : EnabledList<UIWidget>::all())
        if (&w->behaviour().world() == &world && w->behaviour().alive() &&
            w->behaviour().isActiveAndEnabled())
            out.push_back(w);
    // std::sort is not stable, so equal depths are settled by the serial, which is unique and
    // grows with creation.
    std::sort(out.begin(), out.end(), [](const UIWidget* a, const UIWidget* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
    });
    return out;
}

const UIWidget* UIWidget::on(const GameObject& go) {
    const UIWidget* best = nullptr;
    // Disabled widgets count too; at equal depth the earlier component wins.
    for (const auto& c : go.components())
        if (auto* w = dynamic_cast<const UIWidget*>(c.get());
            w && c->alive() && (!best || w->depth > best->depth))
            best = w;
    return best;
}

Vec2 scaledSize(const Behaviour& b, Vec2 canvasUnits) {
    const Vec3 s = b.transform().lossyScale();
    return {std::fabs(s.x) * canvasUnits.x / kPixelsPerUnit, std::fabs(s.y) * canvasUnits.y / kPixelsPerUnit};
}

}  // namespace hl
