#pragma once
// What a player sees as a broken screen, told from the drawn bounds of what is on it: a word or an icon that
// sticks out of the button or panel it sits on, a word that runs into an icon or another word on it, a
// panel, button or word cut off by the edge of the screen. A container is a widget drawn with button or panel art; what hangs
// below it in the object tree sits on it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_widget.h"

namespace hl::test {

inline std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

inline bool IsContainerArt(const UIWidget* w) {
    const auto* s = dynamic_cast<const UISprite*>(w);
    return s && (s->spriteName.starts_with("ui_button") || s->spriteName.starts_with("ui_panel"));
}

// The button or panel a widget sits on: the nearest ancestor drawn with such art, or a card of such art
// hanging beside the widget's branch under that ancestor (a panel's "Card" next to its title and buttons)
// that the widget lies on, at least in part, and is smaller than (a veil over the whole screen lies on
// nothing).
inline const UIWidget* ContainerOf(const GameObject& go, const Bounds& r) {
    const Transform* branch = &go.transform();
    for (const Transform* t = go.transform().parent(); t; branch = t, t = t->parent()) {
        if (const UIWidget* w = UIWidget::on(t->gameObject()); w && IsContainerArt(w)) return w;
        for (int i = 0; i < t->childCount(); ++i) {
            const Transform* card = t->child(i);
            if (card == branch || card->childCount() != 0 || !card->gameObject().activeInHierarchy()) continue;
            const UIWidget* w = UIWidget::on(card->gameObject());
            Bounds c;
            if (w && IsContainerArt(w) && w->rect(c) && c.overlaps(r) && r.width() < c.width() &&
                r.height() < c.height())
                return w;
        }
    }
    return nullptr;
}

/// One line per fault; `px` is one canvas pixel in UI world units (the tolerance and the unit of the figures).
inline std::vector<std::string> LayoutFaults(const World& world, float px = 0.01f) {
    std::vector<std::string> faults;
    const Bounds screen = UICanvas::view(world).world;
    const auto inside = [px](const Bounds& a, const Bounds& b) {
        return a.xMin >= b.xMin - px && a.xMax <= b.xMax + px && a.yMin >= b.yMin - px && a.yMax <= b.yMax + px;
    };
    const auto by = [px](const Bounds& a, const Bounds& b) {
        const float out = std::max({b.xMin - a.xMin, a.xMax - b.xMax, b.yMin - a.yMin, a.yMax - b.yMax});
        return std::to_string(int(std::lround(out / px))) + " px";
    };
    struct Part {
        const UIWidget* container;
        const UIWidget* widget;
        Bounds r;
        bool label;
    };
    std::vector<Part> parts;
    for (const UIWidget* w : UIWidget::shown(world)) {
        const GameObject& go = w->behaviour().gameObject();
        Bounds r;
        if (!w->rect(r) || r.width() <= 0 || r.height() <= 0) continue;
        if (const auto* s = dynamic_cast<const UISprite*>(w); s && s->alpha() <= 0) continue;
        const auto* label = dynamic_cast<const Label*>(w);
        const std::string what = (label ? "'" + label->getText() + "'" : "the picture") + " (" + PathOf(go) + ")";
        if (const UIWidget* c = ContainerOf(go, r)) {
            Bounds cr;
            if (c->rect(cr) && !inside(r, cr))
                faults.push_back(what + " sticks out of its " +
                                 (dynamic_cast<const UISprite*>(c)->spriteName.starts_with("ui_panel") ? "panel"
                                                                                                       : "button") +
                                 " by " + by(r, cr));
            if (!IsContainerArt(w)) parts.push_back({c, w, r, label != nullptr});
        }
        // Whatever a player reads or presses must be whole on the screen once any of it is (a panel slid out
        // of view is not on it at all).
        // Buttons keep a finger's margin from the edge (8 px), so that a thumb or a rounded corner does not
        // take half of one.
        const bool readOrPressed = label || IsContainerArt(w);
        Bounds safe = screen;
        if (dynamic_cast<const UISprite*>(w) && dynamic_cast<const UISprite*>(w)->spriteName.starts_with("ui_button"))
            safe = {screen.xMin + 8 * px, screen.yMin + 8 * px, screen.xMax - 8 * px, screen.yMax - 8 * px};
        if (readOrPressed && r.overlaps(screen) && !inside(r, safe) && r.width() < screen.width())
            faults.push_back(what + " is cut off by the edge of the screen, or too near it, by " + by(r, safe));
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // A word must not run into an icon or another word on the same button or panel.
            if (parts[i].container != parts[j].container || !(parts[i].label || parts[j].label)) continue;
            const Bounds &a = parts[i].r, &b = parts[j].r;
            const float ox = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const float oy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            // Lying on a picture (a word on its row's strip) is fine; touching it in part is the fault, and a
            // word over another word always is.
            const bool aInB = !parts[j].label && a.xMin >= b.xMin && a.xMax <= b.xMax && a.yMin >= b.yMin && a.yMax <= b.yMax;
            const bool bInA = !parts[i].label && b.xMin >= a.xMin && b.xMax <= a.xMax && b.yMin >= a.yMin && b.yMax <= a.yMax;
            // A word keeps 4 px from an icon beside it: touching, the two read as one blot.
            const float gap = parts[i].label != parts[j].label ? 4 * px : 0;
            if (ox > px - gap && oy > px && !aInB && !bInA)
                faults.push_back(PathOf(parts[i].widget->behaviour().gameObject()) + " runs into " +
                                 PathOf(parts[j].widget->behaviour().gameObject()) + " (" +
                                 std::to_string(int(std::lround((ox + gap) / px))) + " px too close)");
        }
    return faults;
}

}  // namespace hl::test
