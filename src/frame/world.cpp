/*
 * Runs the life of scene objects and their scripts: making, activating, copying and destroying
 * them, loading scenes and stepping the frame. objects_ and templateObjects_ own the memory, while
 * the hook lists, the start queue and the name index hold raw pointers into it. Destroying
 * therefore only runs hooks and marks things dead; releaseDestroyed purges those pointers and then
 * frees the objects. Hooks may call back into the world at nearly any point, so loops go by index
 * or over a copy and check state again after each call.
 */
#include "frame/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "frame/events.h"
#include "frame/log.h"

namespace hl {
namespace {
// Worlds nest: a new one takes this place and remembers the one before it in previous_.
World* s_current = nullptr;

// Held while the subsystem list is walked: addSubsystem refuses meanwhile.
struct Lock {
    // A count, not a flag: a scene load at the end of a frame takes a second lock inside the
    // frame's own (1, 2, back to 1), and the list must stay locked until the frame is over.
    explicit Lock(int& depth) : depth_(depth) { ++depth_; }
    ~Lock() { --depth_; }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    int& depth_;
};

}  // namespace

World* World::current() { return s_current; }

uint64_t World::NextSubsystemsKey() {
    // Counting up before returning makes the first key 1, so the key 0 of a fresh cache in
    // subsystem<T>() matches no world. Atomic, so two threads cannot draw the same key.
    static std::atomic<uint64_t> key{0};
    return ++key;
}

World::World() {
    previous_ = s_current;
    s_current = this;
}

World::~World() {
    // The end hooks below may ask for World::current() and must get the world that is ending, even
    // if another was made later.
    s_current = this;
    // Scripts see a normal end (deactivated, then destroyed) so platform components let go of what they hold.
    destroyRoots(true);
    // Transforms point at each other with raw pointers. All links are cut before the first object
    // is freed, since objects go one at a time and a link left over would lead to freed memory.
    for (auto* list : {&objects_, &templateObjects_})
        for (auto& o : *list) {
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
    frameList_.clear();
    afterList_.clear();
    stepList_.clear();
    pendingStart_.clear();
    scheduled_.clear();
    byName_.clear();
    objects_.clear();
    templateObjects_.clear();
    // The last one added goes first, so a subsystem can still reach those added before it while it
    // shuts down.
    while (!subsystems_.empty()) {
        subsystemsKey_ = NextSubsystemsKey();  // a subsystem going may ask for the others
        subsystems_.pop_back();
    }
    subsystemsKey_ = NextSubsystemsKey();
    s_current = previous_ == this ? nullptr : previous_;
    if (s_current == this) s_current = nullptr;
}

// --- objects -------------------------------------------------------------------------------------------------

GameObject& World::newObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    // Being a template passes down from the parent. Template objects stay out of objects_ and
    // byName_, so find, findWithTag and allObjects do not see them.
    if (parent && parent->template_) {
        go.template_ = true;
        templateObjects_.push_back(std::move(owned));
    } else {
        objects_.push_back(std::move(owned));
        byName_[go.name_].push_back(&go);
        // Children are queued as well as tops. One already reached through its parent is walked
        // again when the scope ends, but created_ and enableCalled_ keep its hooks from running
        // twice.
        if (building_ > 0) pendingTops_.emplace_back(go);
    }
    if (parent) go.transform().setParent(&parent->transform(), false);
    return go;
}

GameObject& World::createObject(std::string name, GameObject* parent) { return newObject(std::move(name), parent); }

GameObject* World::find(std::string_view name) const {
    // Only the first slash splits: "a/b/c" takes the first active "a" and hands "b/c" to its
    // transform. Another object named "a" is not tried if that one lacks the child.
    const size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = find(name.substr(0, slash));
        if (!root) return nullptr;
        Transform* t = root->transform().find(name.substr(slash + 1));
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    const auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    // Destroyed objects stay in the index until releaseDestroyed, so they have to be passed over
    // here.
    for (GameObject* o : named->second)
        if (!o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

void World::unindexName(GameObject& go, const std::string& name) {
    const auto named = byName_.find(name);
    if (named == byName_.end()) return;
    std::erase(named->second, &go);
    if (named->second.empty()) byName_.erase(named);
}

// Expects go.name_ to hold the new name already.
void World::renamed(GameObject& go, const std::string& oldName) {
    unindexName(go, oldName);
    // Keep the list in creation order: the first active one of a name is the one found.
    std::vector<GameObject*>& list = byName_[go.name_];
    // The list is a subsequence of objects_, so one walk finds the place: pos moves on for each
    // namesake made before go. With objects A, B, C and a list of A, C, renaming B stops with pos
    // at C and gives A, B, C.
    auto pos = list.begin();
    for (const auto& o : objects_) {
        if (o.get() == &go) break;
        if (pos != list.end() && o.get() == *pos) ++pos;
    }
    list.insert(pos, &go);
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Inactive objects are included, unlike in findWithTag.
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

// The mark goes on the root because destroyRoots looks at top-level objects only; children share
// the fate of their root.
void World::keepAcrossLoads(GameObject& go) { go.transform().root().gameObject().keepAcrossLoads_ = true; }

void World::registerComponent(Behaviour& c) {
    // A script without info is listed for no hook. Enabled or not makes no difference here, as
    // runList checks that before each call.
    const unsigned hooks = c.info_ ? c.info_->hooks : 0;
    if (hooks & kHookFrame) frameList_.push_back(&c);
    if (hooks & kHookAfterFrame) afterList_.push_back(&c);
    if (hooks & kHookPhysicsStep) stepList_.push_back(&c);
}

void World::runCreateAndEnable(Behaviour& c) {
    if (!c.created_) {
        // Set before the hook, so that an activation started from within onCreate cannot run it
        // again. onCreate runs even for a disabled script; only onEnable depends on enabled_.
        c.created_ = true;
        c.onCreate();
        // onCreate may have destroyed or deactivated its own object. onEnable then waits for a
        // later activation.
        if (!c.alive() || !c.owner_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.onEnable();
        // A script switched off and on before its start can be queued twice; runPendingStarts
        // checks started_, so onStart still runs once.
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void World::activateTree(GameObject& go) {
    if (go.destroyed_ || go.template_) return;
    // Hooks may add components, deactivate or destroy this object: check after every call.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Behaviour& c = *go.components_[i];
        if (!c.alive()) continue;
        runCreateAndEnable(c);
        if (go.destroyed_ || !go.activeInHierarchy()) return;
    }
    // A copy, because hooks may move children while the loop runs. The parent check below skips a
    // child that has been moved elsewhere since.
    const std::vector<Transform*> kids = go.transform().children();
    for (Transform* t : kids) {
        GameObject& k = t->gameObject();
        if (!k.destroyed_ && k.activeSelf_ && t->parent() == &go.transform()) activateTree(k);
        if (go.destroyed_ || !go.activeInHierarchy()) return;
    }
}

void World::deactivateTree(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Behaviour& c = *go.components_[i];
        if (!c.alive()) continue;
        if (c.enableCalled_) {
            // Cleared first, so a nested deactivation from onDisable does not call the hook again,
            // and a later activation can call onEnable.
            c.enableCalled_ = false;
            c.onDisable();
        }
        // Sequences end with deactivation, but repeating calls are not cancelled here; destroyTree
        // does that.
        c.stopAllSequences();
    }
    const std::vector<Transform*> kids = go.transform().children();
    // A child switched off by itself was inactive already and is left out, with everything below
    // it.
    for (Transform* t : kids)
        if (!t->gameObject().destroyed_ && t->gameObject().activeSelf_) deactivateTree(t->gameObject());
}

void World::destroyTree(GameObject& go) {
    if (go.destroyed_) return;
    // Marked before any hook, so an onDestroy that destroys the same object again returns at once.
    go.destroyed_ = true;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Behaviour& c = *go.components_[i];
        if (!c.alive()) continue;
        c.stopAllSequences();
        c.cancelInvoke();
        // Pairs with onCreate: a script whose object was never active gets neither hook.
        if (c.created_) c.onDestroy();
        c.expire();
    }
    const std::vector<Transform*> kids = go.transform().children();
    for (Transform* t : kids) destroyTree(t->gameObject());
    go.expire();
}

void World::destroy(GameObject& go) {
    if (go.destroyed_ || go.template_) return;
    // The whole tree is deactivated before any of it is destroyed, so onDisable hooks still find
    // parents, children and sibling scripts alive.
    if (go.activeInHierarchy()) deactivateTree(go);
    if (go.destroyed_) return;  // a disable hook destroyed it already
    destroyTree(go);
    // Without this the surviving parent would keep a pointer to a child about to be freed.
    go.transform().detachFromParent();
    anyDestroyed_ = true;
}

void World::destroyRoots(bool keptToo) {
    // A disable hook may hand a child back to the top level as its parent goes (a platform letting go of its
    // rider): that object was passed over as a child, so go round again until a pass destroys nothing.
    for (bool again = true; again;) {
        again = false;
        // The size is read on every turn because hooks may create objects, which are then
        // destroyed in the same pass if they are top-level.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.destroyed_ || o.transform().parent() || (o.keepAcrossLoads_ && !keptToo)) continue;
            destroy(o);
            again = true;
        }
    }
}

void World::releaseDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // The test reads the script itself, so the lists must be purged while the dead scripts still
    // exist, before objects_ lets go of them at the end.
    auto dead = [](Behaviour* b) { return !b->alive(); };
    std::erase_if(frameList_, dead);
    std::erase_if(afterList_, dead);
    std::erase_if(stepList_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(scheduled_, dead);
    for (auto& o : objects_)
        if (o->destroyed_) {
            unindexName(*o, o->name_);
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

// --- copies --------------------------------------------------------------------------------------------------

GameObject* World::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<Behaviour*, const Behaviour*>>& pairs) {
    // newObject looks only at the parent, so copying a template with no parent gives live objects.
    GameObject& go = newObject(src.name_, parent);
    go.tag_ = src.tag_;
    go.layer_ = src.layer_;
    go.activeSelf_ = src.activeSelf_;
    go.refreshActiveInHierarchy();
    go.transform_.localPosition_ = src.transform_.localPosition_;
    go.transform_.localRotation_ = src.transform_.localRotation_;
    go.transform_.localScale_ = src.transform_.localScale_;
    go.transform_.markDirty();
    map[&src] = &go;
    for (const auto& c : src.components_) {
        // Without info there is no way to make a script of the same type, so it is left out of the
        // copy.
        if (!c->alive() || !c->info_) continue;
        auto copy = c->info_->make();
        copy->enabled_ = c->enabled_;
        Behaviour* raw = copy.get();
        go.attach(std::move(copy));
        map[c.get()] = raw;
        // Fields are not copied yet: they may refer to objects further down the tree that have no
        // copy so far.
        pairs.emplace_back(raw, c.get());
    }
    for (Transform* t : src.transform_.children()) cloneTree(t->gameObject(), &go, map, pairs);
    return &go;
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    if (original.destroyed_) return nullptr;
    CloneMap map;
    std::vector<std::pair<Behaviour*, const Behaviour*>> pairs;
    GameObject* root = nullptr;
    {
        // Holds back the creation hooks until the fields are filled in, so onCreate sees the
        // copied values. Inside an outer scope they wait for that one instead.
        BuildScope scope(*this);
        root = cloneTree(original, nullptr, map, pairs);
        // The copy has no parent, so the given place can be written straight into the local
        // values.
        root->transform_.localPosition_ = position;
        root->transform_.localRotation_ = rotation.degrees;
        root->transform_.markDirty();
        // The map is complete now: a field naming a child of the original can be turned into one
        // naming the child's copy, whatever the order they were made in.
        for (auto& [dst, src] : pairs)
            for (const FieldInfo& f : src->info_->fields) f.copy(*dst, *src, map);
    }  // creation hooks of the copy run here
    // The copy's own creation hooks may have destroyed it.
    return root->destroyed_ ? nullptr : root;
}

GameObject* World::instantiate(const GameObject& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.building_; }

World::BuildScope::~BuildScope() {
    // An inner scope only counts down: an instantiate during a scene load goes from 2 to 1 and
    // leaves its objects queued for the load.
    if (--w_.building_ > 0) return;
    // Taken out first, because hooks may open scopes of their own, which fill and empty
    // pendingTops_ while this loop runs.
    auto tops = std::move(w_.pendingTops_);
    w_.pendingTops_.clear();
    for (auto& r : tops)
        if (GameObject* go = r.get(); go && go->activeInHierarchy()) w_.activateTree(*go);
}

// --- templates -----------------------------------------------------------------------------------------------

GameObject* World::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(std::string(name)); it != templates_.end()) return it->second;
    const Templates::Builder* build = Templates::find(name);
    if (!build) {
        Log::error("no template named '" + std::string(name) + "'");
        return nullptr;
    }
    auto owned = std::make_unique<GameObject>(*this, std::string(name));
    owned->template_ = true;
    GameObject* root = owned.get();
    templateObjects_.push_back(std::move(owned));
    // Stored before the builder runs, so a builder that asks for its own template gets this root
    // instead of building it without end. template_ is set earlier still, so that children made by
    // the builder inherit it.
    templates_[std::string(name)] = root;
    (*build)(*root);
    return root;
}

// --- messages ------------------------------------------------------------------------------------------------

int World::sendMessage(GameObject& target, std::string_view method, MessageArg arg, bool requireReceiver) {
    int receivers = 0;
    if (!target.destroyed_ && !target.template_ && target.activeInHierarchy()) {
        // Disabled scripts receive messages too; only the object has to be active. The index keeps
        // the loop valid if a method adds components.
        for (size_t i = 0; i < target.components_.size(); ++i) {
            Behaviour* c = target.components_[i].get();
            if (!c->alive() || !c->info_) continue;
            const MethodInfo* m = c->info_->method(method);
            if (!m) continue;
            ++receivers;
            if (m->call)
                m->call(*c, arg);
            else if (m->sequence)
                c->launch(m->sequence(*c, arg), {});
            // Destroying the target ends the delivery, while merely deactivating it does not.
            if (target.destroyed_) break;
        }
    }
    if (receivers == 0 && requireReceiver)
        Log::error("sendMessage '" + std::string(method) + "' to '" + target.name() + "' has no receiver");
    return receivers;
}

// --- scenes --------------------------------------------------------------------------------------------------

void World::loadScene(std::string_view name) {
    // One request is held at a time: a later one replaces an earlier one still waiting.
    pendingLoad_ = std::string(name);
    pendingOp_ = std::make_shared<LoadOperation>();
    pendingOp_->sceneName = pendingLoad_;
    pendingOp_->requestedFrame = time_.frameCount;
    pendingOp_->atThisFrameEnd = true;
}

AsyncLoad World::loadSceneAsync(std::string_view name) {
    pendingLoad_ = std::string(name);
    pendingOp_ = std::make_shared<LoadOperation>();
    pendingOp_->sceneName = pendingLoad_;
    // Asked for in frame 10, it fails the test 10 > 10 at the end of that frame and loads at the
    // end of frame 11.
    pendingOp_->requestedFrame = time_.frameCount;  // done at the end of a later frame
    return AsyncLoad(pendingOp_);
}

void World::loadSceneNow(std::string_view name) {
    // Drops a waiting request, which would otherwise replace this scene at the end of a coming
    // frame.
    pendingOp_.reset();
    performLoad(std::string(name), nullptr);
}

void World::performLoad(const std::string& name, const std::shared_ptr<LoadOperation>& op) {
    std::string target = name;
    if (!Scenes::has(target)) {
        const std::string& fallback = Scenes::fallback();
        if (fallback.empty() || !Scenes::has(fallback)) {
            Log::error("no scene named '" + name + "' and no title scene to fall back on; the current scene stays");
            // Marked done although nothing was loaded, so that whoever waits on it can go on.
            if (op) op->isDone = true;
            return;
        }
        Log::error("no scene named '" + name + "'; opening the title scene '" + fallback + "' instead");
        target = fallback;
    }
    // The old scene is gone from memory before subsystems hear of it and before the new one is
    // built; only kept roots and their children remain.
    destroyRoots(false);
    releaseDestroyed();
    {
        const Lock locked(walkingSubsystems_);
        for (auto& s : subsystems_) s->sceneUnloaded(*this);
    }
    // Name and generation change before the build, so creation hooks of the new scene read the new
    // values.
    sceneName_ = target;
    ++sceneGeneration_;
    // A scene loaded at once (not after a wait) has its physics steps fall on the same frames whatever came
    // before it: the part of a step left over from the last scene is dropped. The loading screen is opened so
    // and the level it loads follows it after a fixed number of frames, so a level plays alike after five
    // others and on its own (replays chain).
    if (!op || op->atThisFrameEnd) accumulator_ = 0;

    {
        BuildScope scope(*this);
        (*Scenes::find(target))(*this);
    }
    // With no outer scope open, onCreate and onEnable of the new scene have run by now, while
    // onStart still waits for the next runPendingStarts.
    if (op) op->isDone = true;
    GameEvents::emit("scene loaded", target);
}

// --- the frame -----------------------------------------------------------------------------------------------

template <class F>
void World::runList(std::vector<Behaviour*>& list, F hook) {
    const size_t n = list.size();  // scripts added during this pass start next frame
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Checked right before each call, since a script earlier in the list may have disabled or
        // destroyed this one. started_ keeps the hook from running ahead of onStart.
        if (b->alive() && b->started_ && b->enabled_ && b->owner_->activeInHierarchy()) hook(*b);
    }
}

void World::runPendingStarts() {
    // Repeats until nothing is queued: an onStart that makes new objects gets them started in this
    // same call. A script found disabled drops out and is queued again by its next onEnable.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : batch)
            if (b->alive() && !b->started_ && b->isActiveAndEnabled()) {
                b->started_ = true;
                b->onStart();
            }
    }
}

void World::schedule(Behaviour& c) {
    // The flag keeps a script in the list at most once, so it is not ticked twice in a frame.
    if (c.scheduled_) return;
    c.scheduled_ = true;
    scheduled_.push_back(&c);
}

void World::tickScheduled() {
    const uint64_t frame = time_.frameCount;
    const double now = time_.time;
    // Scripts scheduled during this pass wait for the next frame.
    const size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = scheduled_[i];
        if (!b->alive()) continue;
        b->tickSequences(frame, now);
        if (b->alive()) b->tickInvocations(now);
    }
    // Finished sequences are cleared only after every script has ticked. Clearing scheduled_ for
    // those that leave lets schedule list them again.
    std::erase_if(scheduled_, [](Behaviour* b) {
        if (b->alive()) b->purgeSequences();
        if (b->alive() && b->hasScheduledWork()) return false;
        b->scheduled_ = false;
        return true;
    });
}

void World::refuseSubsystem(const char* type) {
    const std::string text = std::string("World::addSubsystem: a subsystem (") + type +
                             ") was added during a frame; every subsystem must be added before the first frame";
    Log::error(text);
    throw std::logic_error(text);
}

void World::frame(float realSeconds) {
    s_current = this;
    const Lock locked(walkingSubsystems_);
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realSeconds;
    t.unscaledTime += realSeconds;
    // Clamped before scaling: with a maximum of 0.1 and a time scale of 0.5, a stall of 2 s moves
    // the game by 0.05 s, while unscaledTime takes the full 2 s.
    const float scaled = std::min(std::max(realSeconds, 0.0f), t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;  // subsystems' beforeFrame already sees this frame's delta

    for (auto& s : subsystems_) s->beforeFrame(*this);
    runPendingStarts();

    accumulator_ += scaled;
    // With steps of 0.02 s and frames of 1/60 s, the first frame reaches 0.0167 and runs no step;
    // the second reaches 0.0333, runs one and keeps 0.0133. The small margin stops rounding from
    // delaying a step that is just due. After 64 steps the rest stays in the accumulator for later
    // frames.
    for (int steps = 0; accumulator_ + 1e-7 >= t.fixedDeltaTime && steps < 64; ++steps) {
        accumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inPhysicsStep = true;
        // Scripts reading deltaTime inside a step get the step's length; the frame's own value is
        // put back after the loop.
        t.deltaTime = t.fixedDeltaTime;
        runList(stepList_, [](Behaviour& b) { b.onPhysicsStep(); });
        for (auto& s : subsystems_) s->physicsStep(*this, t.fixedDeltaTime);
        t.inPhysicsStep = false;
        runPendingStarts();
    }

    t.deltaTime = scaled;
    // Moves on after the physics steps, so their hooks still read the previous frame's time.
    t.time += scaled;
    runList(frameList_, [](Behaviour& b) { b.onFrame(); });
    tickScheduled();
    runList(afterList_, [](Behaviour& b) { b.afterFrame(); });
    for (auto& s : subsystems_) s->afterFrame(*this);

    if (pendingOp_ && (pendingOp_->atThisFrameEnd || t.frameCount > pendingOp_->requestedFrame)) {
        // Taken out before loading, so a load requested by the new scene's hooks is kept for a
        // later frame instead of being lost.
        auto op = std::move(pendingOp_);
        pendingOp_.reset();
        performLoad(op->sceneName, op);
    }
    // Comes after the frame's walks over the script lists, because it erases entries from them.
    releaseDestroyed();
    for (auto& s : subsystems_) s->endOfFrame(*this);
}

void World::frames(int n, float realSeconds) {
    for (int i = 0; i < n; ++i) frame(realSeconds);
}

}  // namespace hl
