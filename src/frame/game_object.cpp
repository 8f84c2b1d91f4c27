/*
 * Keeps a scene object's flags, name and component list in step with its World, which runs the
 * hooks. An active-state change first updates the cached answers down the transform tree, and only
 * then does the world activate or deactivate that tree. Components enter through attach, which
 * links them before the world sees them.
 */
#include "frame/game_object.h"

#include <algorithm>
#include <utility>

#include "frame/world.h"

namespace hl {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

// The world unlinks parents and children before it releases a destroyed hierarchy (World::releaseDestroyed).
GameObject::~GameObject() = default;

void GameObject::watchPlace(PlaceWatcher& w) {
    if (std::find(watchers_.begin(), watchers_.end(), &w) == watchers_.end()) watchers_.push_back(&w);
}

void GameObject::unwatchPlace(PlaceWatcher& w) {
    std::erase(watchers_, &w);
}

void GameObject::setName(std::string n) {
    if (n == name_) return;
    std::string old = std::exchange(name_, std::move(n));
    if (!template_) world_->renamed(*this, old);
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // Reads the parent's cached answer, so a parent must be refreshed before its children, as the
    // recursion below does.
    const bool on = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Children of an object whose answer stays the same are already right.
    if (on == activeInHierarchy_) return;
    activeInHierarchy_ = on;
    for (Transform* c : transform_.children()) c->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    // For a template, or while the world's building_ count is nonzero, only the flags change and
    // no hooks are requested.
    const bool live = !template_ && world_->building_ == 0;
    const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    if (!on) {
        // activeSelf_ was still true here, so the parent's answer alone tells whether the object
        // was active.
        const bool wasActive = parentActive;
        activeSelf_ = false;
        refreshActiveInHierarchy();
        if (live && wasActive) world_->deactivateTree(*this);
    } else {
        activeSelf_ = true;
        refreshActiveInHierarchy();
        if (live && parentActive) world_->activateTree(*this);
    }
}

void GameObject::attach(std::unique_ptr<Behaviour> c) {
    // Taken before the move below, which leaves c empty.
    Behaviour& ref = *c;
    ref.owner_ = this;
    ref.transform_ = &transform_;
    ref.world_ = world_;
    components_.push_back(std::move(c));
    if (template_) return;
    world_->registerComponent(ref);
    if (world_->building_ == 0 && activeInHierarchy()) world_->runCreateAndEnable(ref);
}

Behaviour* GameObject::addComponent(const ClassInfo& info) {
    auto c = info.make();
    Behaviour* raw = c.get();
    attach(std::move(c));
    return raw;
}

void GameObject::sendMessage(std::string_view method, MessageArg arg, bool requireReceiver) {
    world_->sendMessage(*this, method, arg, requireReceiver);
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search: for "a/b", if the first child "a" has no "b",
        // the next sibling named "a" is tried.
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

}  // namespace hl
