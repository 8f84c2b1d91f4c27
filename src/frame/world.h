#pragma once
// The running game: every scene object, the time, the scene being played and the subsystems of the platform
// layer. One frame, in order (World::frame):
//
//   1. subsystems' beforeFrame (input)                      5. timed sequences, then repeating calls
//   2. pending onStart hooks                                6. afterFrame hooks
//   3. fixed 0.02 s steps from the accumulator: each        7. subsystems' afterFrame (visibility, audio,
//      script's onPhysicsStep, then subsystems'                render)
//      physicsStep (physics, contact and trigger hooks),    8. a requested scene load
//      then pending onStart hooks                           9. destroyed objects released
//   4. onFrame hooks                                       10. subsystems' endOfFrame (saving)

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "frame/game_object.h"
#include "frame/scenes.h"
#include "frame/time.h"

namespace hl {

class World;

/// A part of the platform layer that the frame calls at its fixed points.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beforeFrame(World&) {}
    virtual void physicsStep(World&, float dt) {}
    virtual void afterFrame(World&) {}
    /// The old scene's objects have been destroyed and released; a new one is about to be built.
    virtual void sceneUnloaded(World&) {}
    virtual void endOfFrame(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running game (the last one made that still exists).
    static World* current();

    // --- objects ------------------------------------------------------------------------------------------
    /// A new live object; under a template parent it becomes part of that template.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// The first active object with that name, or nullptr. "a/b" finds child b of active object a.
    GameObject* find(std::string_view name) const;
    /// Every active object with that tag, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && o->activeInHierarchy())
                if (auto* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    /// Destroys the object and its children: hooks run now, memory is released at the end of the frame.
    void destroy(GameObject& go);
    void destroy(GameObject* go) {
        if (go) destroy(*go);
    }
    /// Keeps the object's root across scene loads.
    void keepAcrossLoads(GameObject& go);
    /// A deep copy, live, at the given place (no parent). References inside the copied hierarchy point at the
    /// copies. Creation hooks of the copy run before this returns.
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation = {});
    GameObject* instantiate(const GameObject& original);
    template <class T>
    T* instantiate(const T& original, Vec3 position, Quat rotation = {}) {
        GameObject* copy = instantiate(original.gameObject(), position, rotation);
        return copy ? copy->getComponent<T>() : nullptr;
    }
    /// All live objects (tools and tests).
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // --- templates ----------------------------------------------------------------------------------------
    /// The dormant template registered under `name`, built on first use; nullptr (with a log line) if none.
    GameObject* loadTemplate(std::string_view name);

    // --- messages -----------------------------------------------------------------------------------------
    /// Calls, before returning, every script on the active `target` that has a method `method`. A method that
    /// returns a sequence starts as a sequence of its script. With requireReceiver, no receiver is logged as
    /// an error. Returns the number of receivers.
    int sendMessage(GameObject& target, std::string_view method, MessageArg arg = {}, bool requireReceiver = false);

    // --- scenes -------------------------------------------------------------------------------------------
    /// Replaces the scene at the end of this frame.
    void loadScene(std::string_view name);
    /// Replaces the scene at the end of the next frame; a sequence can co_await the result.
    AsyncLoad loadSceneAsync(std::string_view name);
    /// Builds a scene now (tests, start-up). Same as a load, without waiting for the frame's end.
    void loadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    /// Increases with every scene load; per-scene singletons compare it.
    uint64_t sceneGeneration() const { return sceneGeneration_; }

    // --- time ---------------------------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// Runs one whole frame of `realSeconds` of real time.
    void frame(float realSeconds);
    /// Runs `n` frames of `realSeconds` each.
    void frames(int n, float realSeconds = 1.0f / 60.0f);

    // --- subsystems ---------------------------------------------------------------------------------------
    /// Adds a subsystem at the end of the list the frame walks. The list is locked while a frame runs (as a
    /// physics world is during its callbacks): adding then is an error that throws std::logic_error, so
    /// every subsystem is added before the first frame.
    template <class T>
    T& addSubsystem(std::unique_ptr<T> s) {
        if (walkingSubsystems_ > 0) refuseSubsystem(typeid(T).name());
        T& ref = *s;
        subsystemsKey_ = NextSubsystemsKey();
        subsystems_.push_back(std::move(s));
        return ref;
    }
    /// The first subsystem of type T, or nullptr. Scripts ask for one every frame (every anchored widget asks
    /// for the output size), so the answer is kept per type until this world's list changes.
    template <class T>
    T* subsystem() const {
        struct Found {
            uint64_t key = 0;
            T* subsystem = nullptr;
        };
        static thread_local Found found;
        if (found.key == subsystemsKey_) return found.subsystem;
        T* first = nullptr;
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                first = t;
                break;
            }
        found = {subsystemsKey_, first};
        return first;
    }

    /// While alive, objects made and templates copied do not run creation hooks; they run when the outermost
    /// scope ends, for each new top object in creation order. Scene loads and copies use it so that every
    /// object of a scene gets onCreate before any gets onStart.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    /// Scripts listed for a hook (benchmarks and tests).
    size_t frameHookCount() const { return frameList_.size(); }

private:
    friend class GameObject;
    friend class Behaviour;

    [[noreturn]] static void refuseSubsystem(const char* type);
    GameObject& newObject(std::string name, GameObject* parent);
    void registerComponent(Behaviour& c);
    void activateTree(GameObject& go);
    void deactivateTree(GameObject& go);
    void destroyTree(GameObject& go);
    void runCreateAndEnable(Behaviour& c);
    void runPendingStarts();
    void schedule(Behaviour& c);
    void tickScheduled();
    /// Destroys every top-level object (those kept across loads only when `keptToo`).
    void destroyRoots(bool keptToo);
    void releaseDestroyed();
    void renamed(GameObject& go, const std::string& oldName);
    void unindexName(GameObject& go, const std::string& name);
    void performLoad(const std::string& name, const std::shared_ptr<LoadOperation>& op);
    GameObject* cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<Behaviour*, const Behaviour*>>& pairs);
    template <class F>
    void runList(std::vector<Behaviour*>& list, F hook);

    std::vector<std::unique_ptr<GameObject>> objects_;
    /// Scripts look objects up by name every frame: the live objects of each name, in creation order (the
    /// order of objects_), so find looks at those only instead of comparing every object's name.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<std::unique_ptr<GameObject>> templateObjects_;
    std::unordered_map<std::string, GameObject*> templates_;
    std::vector<Behaviour*> frameList_, afterList_, stepList_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> scheduled_;
    std::vector<Ref<GameObject>> pendingTops_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    /// Different for every world and every change of its subsystem list (0 is never used), so an answer of
    /// subsystem<T>() kept for one list is never given for another.
    uint64_t subsystemsKey_ = NextSubsystemsKey();
    static uint64_t NextSubsystemsKey();
    int building_ = 0;
    int walkingSubsystems_ = 0;  // > 0 while a frame or a scene load runs: the subsystem list is locked
    bool anyDestroyed_ = false;
    Time time_;
    double accumulator_ = 0;
    std::string sceneName_;
    uint64_t sceneGeneration_ = 0;
    std::string pendingLoad_;
    std::shared_ptr<LoadOperation> pendingOp_;
    World* previous_ = nullptr;
};

}  // namespace hl
