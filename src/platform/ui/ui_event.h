#pragma once
// What a widget calls when something happens to it: a list of bindings, each a (scene object, method name)
// pair called through the frame's named messages, plus handlers added by code.
//
// In data an event is written "target:Method" entries separated by ';' ("GameManager:OnClickPause").
// A copy of a template copies the bindings (a target inside the copied hierarchy becomes its copy); handlers
// added by code belong to the instance they were added to and are not copied.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/class_info.h"
#include "frame/fields.h"
#include "frame/ref.h"

namespace hl {

class GameObject;
class World;
class Behaviour;

struct UIBinding {
    Ref<GameObject> target;
    std::string method;
};

class UIEvent {
  public:
    /// Calls `method` on every script of `target` that has it.
    void add(GameObject& target, std::string method);
    void add(std::function<void()> handler);
    /// A handler that belongs to `owner`: skipped once the owner is destroyed, so it never runs on a dead
    /// script.
    void add(Behaviour& owner, std::function<void()> handler);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    /// Calls every entry in the order added; a binding passes `arg` to its method (methods that take none
    /// ignore it). Entries added or removed by a handler take effect from the next fire.
    void fire(World& world, MessageArg arg = {}) const;

    /// The data-file bindings (handlers excluded), in order.
    std::vector<UIBinding> bindings() const;
    void setBindings(std::vector<UIBinding> b);

  private:
    struct Entry {
        UIBinding binding;
        std::function<void()> handler;  // set: a code handler, binding unused
        Ref<Behaviour> owner;
        bool owned = false;
    };
    std::vector<Entry> entries_;
};

template <>
struct FieldCodec<UIBinding> {
    static bool parse(std::string_view s, UIBinding& v, const FieldContext& c, std::string& err);
    static std::string format(const UIBinding& v);
    static void copy(UIBinding& d, const UIBinding& s, const CloneMap& map);
};

template <>
struct FieldCodec<UIEvent> {
    static bool parse(std::string_view s, UIEvent& v, const FieldContext& c, std::string& err) {
        std::vector<UIBinding> list;
        if (!FieldCodec<std::vector<UIBinding>>::parse(s, list, c, err)) return false;
        v.setBindings(std::move(list));
        return true;
    }
    static std::string format(const UIEvent& v) {
        return FieldCodec<std::vector<UIBinding>>::format(v.bindings());
    }
    static void copy(UIEvent& d, const UIEvent& s, const CloneMap& map) {
        std::vector<UIBinding> out;
        FieldCodec<std::vector<UIBinding>>::copy(out, s.bindings(), map);
        d.setBindings(std::move(out));
    }
};

}  // namespace hl
