/*
 * Tracks which control the menu keys act on and moves that choice by comparing the centres of the
 * controls' hit areas. Each use goes through current(), which drops a control that has become
 * unusable, and settle(), move() and confirm() then fall back to pickFirst().
 */
#include "platform/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "frame/world.h"

namespace hl {
namespace {
std::vector<UIControl*> candidates(const World& w) {
    std::vector<UIControl*> out;
    for (UIControl* c : UIControl::availableIn(w, [](const UIControl& c) { return c.selectable; })) {
        Bounds r;
        if (c->hitRect(r) && c->onScreen()) out.push_back(c);
    }
    return out;
}

Vec2 centerOf(const UIControl* c) {
    Bounds r;
    // The result can be ignored: callers pass controls from candidates() or current(), which have
    // already passed hitRect().
    c->hitRect(r);
    return r.center();
}
}  // namespace

UIControl* UIFocus::current() const {
    // ref_ is tested first because control_ is a raw pointer that dangles once its behaviour is
    // destroyed.
    if (!ref_ || !control_ || !control_->available() || !control_->selectable || !control_->onScreen())
        return nullptr;
    return control_;
}

void UIFocus::set(UIControl* c) {
    control_ = c;
    ref_ = c ? Ref<Behaviour>(c->behaviour()) : Ref<Behaviour>();
}

void UIFocus::clear() {
    set(nullptr);  // the frame stays shown or hidden as the last input left it
}

void UIFocus::settle() {
    if (!current()) set(pickFirst());
}

UIControl* UIFocus::pickFirst() const {
    UIControl* best = nullptr;
    Vec2 bp{};
    for (UIControl* c : candidates(world_)) {
        const Vec2 p = centerOf(c);
        // Reading order: the highest row first, then the leftmost in it.
        if (!best || p.y > bp.y + 1e-4f || (std::fabs(p.y - bp.y) <= 1e-4f && p.x < bp.x)) best = c, bp = p;
    }
    return best;
}

bool UIFocus::move(int dx, int dy) {
    UIControl* from = current();
    visible_ = true;
    if (!from) {
        UIControl* first = pickFirst();
        set(first);
        return first != nullptr;
    }
    const Vec2 origin = centerOf(from), dir{float(dx), float(dy)};
    UIControl* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIControl* c : candidates(world_)) {
        if (c == from) continue;
        const Vec2 d = centerOf(c) - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1e-4f) continue;
        // Sideways distance from the line of movement. Moving right from (0,0), a control at (2,1)
        // scores 2 + 2*1 = 4 and one at (3,0) scores 3, so the farther one, straight ahead, wins.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over a closer control far off to the side.
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = c;
    }
    if (best) set(best);
    // Still true when nothing lies that way; the focus just stays put.
    return true;
}

bool UIFocus::confirm() {
    UIControl* c = current();
    // With no usable focus, the same confirm both picks the first control and clicks it.
    if (!c) set(c = pickFirst());
    if (!c) return false;
    visible_ = true;
    c->submit();
    return true;
}

bool UIFocus::adjust(int direction) {
    UIControl* c = current();
    return c && c->adjust(direction);
}

bool UIFocus::frameRect(Bounds& out) const {
    const UIControl* c = current();
    return c && c->hitRect(out);
}

}  // namespace hl
