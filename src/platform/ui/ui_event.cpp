/*
 * Stores data bindings and code handlers in one ordered list and calls them when the event fires.
 * An entry with a handler is run directly; one without is sent to its target as a named message
 * through the world. The codec at the end turns a single binding into text and back, and remaps
 * its target when a template is copied.
 */
#include "platform/ui/ui_event.h"

#include "frame/behaviour.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"

namespace hl {

void UIEvent::add(GameObject& target, std::string method) {
    entries_.push_back({UIBinding{Ref<GameObject>(target), std::move(method)}, {}, {}, false});
}

void UIEvent::add(std::function<void()> handler) {
    // An empty function is dropped, because fire() would take an entry without a handler for a
    // binding.
    if (handler) entries_.push_back({{}, std::move(handler), {}, false});
}

void UIEvent::add(Behaviour& owner, std::function<void()> handler) {
    if (handler) entries_.push_back({{}, std::move(handler), Ref<Behaviour>(owner), true});
}

void UIEvent::fire(World& world, MessageArg arg) const {
    const std::vector<Entry> now = entries_;  // a handler may rebind this very event
    for (const Entry& e : now) {
        if (e.handler) {
            // The flag tells a handler that never had an owner, which runs, from one whose owner
            // is gone, which is skipped.
            if (!e.owned || e.owner) e.handler();
            continue;
        }
        GameObject* target = e.binding.target.get();
        if (!target) {
            Log::error("UI binding to '" + e.binding.method + "': its target object no longer exists");
            continue;
        }
        // A binding names a method the scene expects to exist, so a missing receiver is worth a log line.
        world.sendMessage(*target, e.binding.method, arg, true);
    }
}

std::vector<UIBinding> UIEvent::bindings() const {
    std::vector<UIBinding> out;
    for (const Entry& e : entries_)
        if (!e.handler) out.push_back(e.binding);
    return out;
}

void UIEvent::setBindings(std::vector<UIBinding> b) {
    // Replaces the bindings but keeps the code handlers, which end up behind them: handler A,
    // binding X, handler B, given binding Y, becomes Y, A, B.
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    std::vector<Entry> fresh;
    for (auto& x : b) fresh.push_back({std::move(x), {}, {}, false});
    for (auto& e : entries_) fresh.push_back(std::move(e));
    entries_ = std::move(fresh);
}

bool FieldCodec<UIBinding>::parse(std::string_view s, UIBinding& v, const FieldContext& c, std::string& err) {
    s = detail::trim(s);
    // Splits at the last colon, so \"a:b:Go\" gives object \"a:b\" and method \"Go\"; an empty
    // half is an error and leaves v untouched.
    const size_t colon = s.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= s.size()) {
        err = "expected a binding 'object:Method', found '" + std::string(s) + "'";
        return false;
    }
    Ref<GameObject> target;
    if (!FieldCodec<Ref<GameObject>>::parse(detail::trim(s.substr(0, colon)), target, c, err)) return false;
    v.target = target;
    v.method = std::string(detail::trim(s.substr(colon + 1)));
    return true;
}

std::string FieldCodec<UIBinding>::format(const UIBinding& v) {
    return FieldCodec<Ref<GameObject>>::format(v.target) + ":" + v.method;
}

void FieldCodec<UIBinding>::copy(UIBinding& d, const UIBinding& s, const CloneMap& map) {
    FieldCodec<Ref<GameObject>>::copy(d.target, s.target, map);
    d.method = s.method;
}

}  // namespace hl
