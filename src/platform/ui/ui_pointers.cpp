/*
 * Keeps a list of the pointers that are down, each with the control under it, and turns presses,
 * slides and releases into begin, drag and end calls on those controls. A control is kept as a raw
 * pointer beside a Ref to its behaviour, and is used only after live() finds that Ref still set.
 * Calls into a control may change the list, so an entry is added, updated or erased before the
 * control is told.
 */
#include "platform/ui/ui_pointers.h"

#include <algorithm>

#include "frame/world.h"

namespace hl {

UIPointers::Pointer* UIPointers::find(HolderId id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool UIPointers::isDown(HolderId id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
}

UIControl* UIPointers::holding(HolderId id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) {
            UIControl* c = live(p.over, p.control);
            return c && c->holds(id) ? c : nullptr;
        }
    return nullptr;
}

void UIPointers::down(HolderId id, Vec2 at) {
    // A second down for an id already in the list counts as a move, so an id never has two
    // entries.
    if (find(id)) return move(id, at);
    UIControl* target = UIControl::at(world_, at);
    pointers_.push_back({id, target ? Ref<Behaviour>(target->behaviour()) : Ref<Behaviour>(), target, false});
    if (!target) return;
    target->begin(id, HoldStart::Press);
    // The press may have run handlers that changed the list; look the pointer up again.
    if (Pointer* p = find(id); p && target->capturesPointer() && target->holds(id)) {
        p->captured = true;
        target->drag(id, at);
    }
}

void UIPointers::move(HolderId id, Vec2 at) {
    Pointer* p = find(id);
    if (!p) return;
    UIControl* over = live(p->over, p->control);
    if (p->captured) {
        // A captured pointer never looks up what lies under it, so sliding off the control neither
        // ends the hold nor starts one elsewhere.
        if (over && over->holds(id)) over->drag(id, at);
        return;
    }
    UIControl* now = UIControl::at(world_, at);
    if (now == over) return;
    if (now) {
        p->over = Ref<Behaviour>(now->behaviour());
        p->control = now;
    } else {
        p->over.reset();
        p->control = nullptr;
    }
    // The entry already names the new control, and p is not used from here on: end() may change
    // the list and leave p dangling.
    if (over && over->holds(id)) over->end(id, HoldEnd::DragOut);
    if (now) now->begin(id, HoldStart::DragOver);
}

void UIPointers::up(HolderId id, Vec2 at) {
    // Unless captured, the entry first moves to the control at the release point: that one gets
    // Release, and one slid off gets DragOut.
    move(id, at);
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    UIControl* over = live(it->over, it->control);
    pointers_.erase(it);
    if (over) over->end(id, HoldEnd::Release);
}

void UIPointers::cancel(HolderId id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    UIControl* over = live(it->over, it->control);
    // Erased before end() runs, so holding() and isDown() no longer report the pointer to whatever
    // end() calls.
    pointers_.erase(it);
    if (over) over->end(id, HoldEnd::Cancel);
}

void UIPointers::cancelAll() {
    while (!pointers_.empty()) cancel(pointers_.back().id);
    hoverEnd();
}

void UIPointers::hover(Vec2 at) {
    UIControl* now = UIControl::at(world_, at);
    UIControl* was = live(hovered_, hoveredControl_);
    if (now == was) return;
    if (was) was->setHovered(false);
    hovered_ = now ? Ref<Behaviour>(now->behaviour()) : Ref<Behaviour>();
    hoveredControl_ = now;
    if (now) now->setHovered(true);
}

void UIPointers::hoverEnd() {
    if (UIControl* was = live(hovered_, hoveredControl_)) was->setHovered(false);
    hovered_.reset();
    hoveredControl_ = nullptr;
}

}  // namespace hl
