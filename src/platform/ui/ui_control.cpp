/*
 * Keeps the holders of a control and turns their coming and going into sounds, hold events and
 * clicks. listen() puts a control in the enabled list, which availableIn() filters and sorts for
 * named() and at(); begin() and end() then update the holders and call the observers and virtual
 * hooks on the first arrival and the last departure. The observers are shared by the whole
 * process, not kept per world.
 */
#include "platform/ui/ui_control.h"

#include <algorithm>

#include "frame/game_object.h"
#include "platform/render/enabled_list.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_touch_area.h"
#include "platform/ui/ui_widget.h"

namespace hl {
namespace {
uint64_t g_controlSerial = 0;
std::vector<std::pair<const void*, UIControl::HoldObserver>> g_observers;

void tell(UIControl& c, bool held) {
    // Works on a copy, since an observer may add or remove observers while it is called; one
    // removed in mid-round is still called in that round.
    const auto now = g_observers;
    for (const auto& [key, fn] : now) fn(c, held);
}

}  // namespace

UIControl::UIControl(Behaviour* self) : self_(self), serial_(++g_controlSerial) {}

// Only the list entry is dropped here: the derived part is already destroyed, so releaseAll()
// could no longer reach its onHoldEnd().
UIControl::~UIControl() {
    EnabledList<UIControl>::remove(this);
}

void UIControl::listen() {
    EnabledList<UIControl>::add(this);
}

void UIControl::unlisten() {
    // Off the list first, so lookups made by the hooks that releaseAll() runs no longer find it.
    EnabledList<UIControl>::remove(this);
    releaseAll();
    setHovered(false);
}

bool UIControl::available() const {
    if (!self_->alive() || !self_->isActiveAndEnabled() || !interactable()) return false;
    const auto* area = self_->gameObject().getComponent<UITouchArea>();
    return !area || area->enabled();
}

bool UIControl::hitRect(Bounds& out) const {
    if (const auto* area = self_->gameObject().getComponent<UITouchArea>()) {
        out = area->worldRect();
        return true;
    }
    const UIWidget* w = UIWidget::on(self_->gameObject());
    return w && w->rect(out);
}

bool UIControl::onScreen() const {
    Bounds r;
    if (!hitRect(r)) return false;
    return r.overlaps(UICanvas::view(self_->world()).world);
}

int UIControl::depth() const {
    const UIWidget* w = UIWidget::on(self_->gameObject());
    return w ? w->depth : 0;
}

bool UIControl::holds(HolderId who) const {
    return std::any_of(holders_.begin(), holders_.end(), [&](const Holder& h) { return h.id == who; });
}

void UIControl::begin(HolderId who, HoldStart how) {
    if (holds(who) || !available()) return;
    // Recorded before any callback, so held() is already true in them. A second holder, say a
    // finger joining another, plays the press sound but starts no new hold.
    holders_.push_back({who, how});
    if (how == HoldStart::Press) playSounds(int(UISoundTrigger::OnPress));
    if (holders_.size() == 1) {
        tell(*this, true);
        onHoldBegin(how);
    }
}

void UIControl::end(HolderId who, HoldEnd how) {
    auto it = std::find_if(holders_.begin(), holders_.end(), [&](const Holder& h) { return h.id == who; });
    if (it == holders_.end()) return;
    // Worked out before erase() invalidates the iterator and before callbacks can switch the
    // control off. A drag over followed by a release is no click; of two pressing fingers, each
    // one's release clicks, even while the other still holds.
    const bool isClick = it->start == HoldStart::Press && how == HoldEnd::Release && available();
    holders_.erase(it);
    if (how == HoldEnd::Release) playSounds(int(UISoundTrigger::OnRelease));
    // The control's own end first, then the click, so a click handler sees the control let go.
    if (holders_.empty()) {
        tell(*this, false);
        onHoldEnd(how == HoldEnd::Cancel ? HoldEnd::Release : how);
    }
    // An observer or onHoldEnd() may have destroyed the behaviour.
    if (isClick && self_->alive()) {
        playSounds(int(UISoundTrigger::OnClick));
        clicked();
    }
}

void UIControl::releaseAll() {
    while (!holders_.empty()) end(holders_.back().id, HoldEnd::Cancel);
}

void UIControl::submit() {
    begin(kSubmitHolder, HoldStart::Press);
    // When begin() adds no holder because the control is unavailable, this finds none and does
    // nothing.
    end(kSubmitHolder, HoldEnd::Release);
}

void UIControl::playSounds(int trigger) {
    if (!self_->alive()) return;
    for (auto* s : self_->gameObject().getComponents<UIPlaySound>())
        if (int(s->trigger) == trigger) s->play();
}

std::vector<UIControl*> UIControl::availableIn(const World& world) { return availableIn(world, nullptr); }

std::vector<UIControl*> UIControl::availableIn(const World& world, bool (*keep)(const UIControl&)) {
    // Each control's depth is found once: it looks through the object's components for its widget.
    struct Entry {
        int depth;
        uint64_t serial;
        UIControl* control;
    };
    std::vector<Entry> found;
    for (UIControl* c : EnabledList<UIControl>::all())
        if (&c->behaviour().world() == &world && (!keep || keep(*c)) && c->available())
            found.push_back({c->depth(), c->serial_, c});
    // Higher depth first, then the later-built control: depths 5, 3, 5 with serials 1, 2, 3 come
    // out as serials 3, 1, 2.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.serial > b.serial;
    });
    std::vector<UIControl*> out;
    out.reserve(found.size());
    for (const Entry& e : found) out.push_back(e.control);
    return out;
}

UIControl* UIControl::named(const World& world, std::string_view name) {
    if (name.empty()) return nullptr;
    for (UIControl* c : availableIn(world))
        if (c->controlName == name && c->onScreen()) return c;
    return nullptr;
}

UIControl* UIControl::at(const World& world, Vec2 p) {
    for (UIControl* c : availableIn(world)) {
        Bounds r;
        if (c->pointerTarget && c->hitRect(r) && r.contains(p)) return c;
    }
    return nullptr;
}

void UIControl::addObserver(const void* key, HoldObserver fn) {
    g_observers.emplace_back(key, std::move(fn));
}

void UIControl::removeObserver(const void* key) {
    std::erase_if(g_observers, [&](const auto& o) { return o.first == key; });
}

std::vector<UIControl*> UIControl::on(const GameObject& go) {
    std::vector<UIControl*> out;
    for (const auto& c : go.components())
        if (auto* u = dynamic_cast<UIControl*>(c.get()); u && c->alive()) out.push_back(u);
    return out;
}

}  // namespace hl
