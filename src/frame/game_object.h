#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Owned by its World.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/behaviour.h"
#include "frame/class_info.h"
#include "frame/ref.h"
#include "frame/transform.h"

namespace hl {

class World;

/// Told when its object moves (its own transform or a parent's) or changes layer. Components that keep
/// something worked out from those (a renderer's place among the level's cells, a collider's fixtures) are
/// marked this way instead of comparing them every frame.
class PlaceWatcher {
  public:
    virtual void placeChanged() = 0;

  protected:
    ~PlaceWatcher() = default;
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t) { tag_ = std::string(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        tellWatchers();
    }

    /// `w` hears of every move and layer change of this object until unwatched (at the latest in its own
    /// destructor: a watcher never outlives its registration).
    void watchPlace(PlaceWatcher& w);
    void unwatchPlace(PlaceWatcher& w);

    /// Its own flag; it runs hooks only when it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    /// Asked by every hook list, query and renderer every frame, so it is kept rather than walked up the
    /// parents: setActive and re-parenting bring the object and everything below it up to date.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void setActive(bool on);

    /// Part of a template: never runs hooks and is never found; copies of it are live.
    bool isTemplate() const { return template_; }
    bool isDestroyed() const { return destroyed_; }

    // --- components --------------------------------------------------------------------------------------
    template <class T>
    T* addComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    /// Adds a script by class name (level files); nullptr when no class has that name.
    Behaviour* addComponent(const ClassInfo& info);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    /// On this object or the first of its descendants (active ones unless includeInactive).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (auto* t = getComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // --- messages ----------------------------------------------------------------------------------------
    /// Calls every script on this object that has a method of that name (see World::sendMessage).
    void sendMessage(std::string_view method, MessageArg arg = {}, bool requireReceiver = false);

private:
    friend class World;
    friend class Behaviour;
    /// The component as a T, or nullptr. Lookups run many times a frame: a final script class is known by
    /// its class table (nothing derives from it, so a T has T's table and nothing else has), which costs a
    /// compare where a dynamic_cast walks the type's bases and compares their names.
    template <class T>
    static T* componentAs(Behaviour* c) {
        if constexpr (std::is_final_v<T> && requires { typename T::ScriptClass; }) {
            if constexpr (std::is_same_v<typename T::ScriptClass, T>)
                return c->info_ == &T::staticClassInfo() ? static_cast<T*>(c) : nullptr;
            else
                return dynamic_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    void attach(std::unique_ptr<Behaviour> c);
    friend class Transform;
    /// Works activeInHierarchy out again for this object and its descendants, from the parent's answer.
    void refreshActiveInHierarchy();
    void tellWatchers() {
        for (PlaceWatcher* w : watchers_) w->placeChanged();
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (includeInactive || activeInHierarchy())
            for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_{"Untagged"};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and all its parents
    bool template_ = false;
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
    Transform transform_;
    std::vector<PlaceWatcher*> watchers_;  // before components_: components unwatch as they are destroyed
    std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class T>
bool FieldCodec<Ref<T>>::parse(std::string_view s, Ref<T>& v, const FieldContext& c, std::string& err) {
    if (s == "none" || s.empty()) return v.reset(), true;
    GameObject* go = c.findObject ? c.findObject(s) : nullptr;
    if (!go) {
        err = "no object named '" + std::string(s) + "'";
        return false;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        v = go;
    } else {
        auto* comp = go->template getComponent<T>();
        if (!comp) {
            err = "object '" + std::string(s) + "' has no component of the field's type";
            return false;
        }
        v = comp;
    }
    return true;
}

template <class T>
std::string FieldCodec<Ref<T>>::format(const Ref<T>& v) {
    T* p = v.get();
    if (!p) return "none";
    if constexpr (std::is_same_v<T, GameObject>)
        return p->name();
    else
        return p->gameObject().name();
}

}  // namespace hl
