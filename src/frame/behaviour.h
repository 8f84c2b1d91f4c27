#pragma once
// The base of every component and behaviour script.
//
// Hooks, in the order one frame calls them (see World::frame):
//   onPhysicsStep (each fixed 0.02 s step) → physics → contact and trigger hooks
//   onFrame → timed sequences and repeating calls → afterFrame → visibility hooks → render
// onCreate runs once when the object first becomes active in the scene (scene load or template copy), then
// onEnable; onStart runs before the first frame in which the script is active; onDisable when the object or
// the script is switched off or destroyed; onDestroy once at destruction.
//
// Hooks may create, destroy, activate and deactivate objects freely: creation hooks of copies run during the
// copy, destruction releases memory only at the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/contact.h"
#include "frame/ref.h"
#include "frame/sequence.h"

namespace hl {

class GameObject;
class Transform;
class World;
struct ClassInfo;

/// Which hooks a class overrides, so the world only ticks scripts that asked for it.
enum HookBits : unsigned {
    kHookFrame = 1u << 0,
    kHookAfterFrame = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookContactStay = 1u << 3,
    kHookTriggerStay = 1u << 4,
};

class Behaviour : public Object {
public:
    ~Behaviour() override;

    // --- hooks -------------------------------------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void afterFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerLeave(Collider2D&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onDestroy() {}

    // --- identity ----------------------------------------------------------------------------------------
    GameObject& gameObject() const { return *owner_; }
    // Asked by scripts and subsystems many times a frame: kept from the owner when attached, not reached
    // through it.
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    const ClassInfo& classInfo() const { return *info_; }
    /// Whether this script may do something in that hook (HookBits): false only when its class leaves the
    /// hook as the base's empty one, so callers can skip the work of calling it.
    bool hasHook(unsigned hook) const;
    std::string_view className() const;

    /// A disabled script keeps its fields and receives messages, but runs no frame or step hooks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Active in the scene and enabled.
    bool isActiveAndEnabled() const;

    // --- timed sequences ---------------------------------------------------------------------------------
    /// Starts a sequence at once: it runs until its first wait before this call returns.
    SequenceHandle startSequence(Sequence seq);
    /// Starts the sequence method registered under `name`; only such sequences can be stopped by name.
    SequenceHandle startSequence(std::string_view name);
    /// Same, handing the method an argument (a bool or an int message argument).
    SequenceHandle startSequence(std::string_view name, const struct MessageArg& arg);
    void stopSequence(std::string_view name);
    void stopSequence(const SequenceHandle& h);
    void stopAllSequences();
    /// Number of sequences that have not ended (tests and tools).
    int runningSequenceCount() const;

    // --- repeating calls ---------------------------------------------------------------------------------
    /// Calls the method registered under `name` once after `delay` seconds of game time.
    void invoke(std::string_view name, float delay);
    /// Calls it after `delay`, then every `interval` seconds of game time.
    void invokeRepeating(std::string_view name, float delay, float interval);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

protected:
    Behaviour() = default;
    const ClassInfo* info_ = nullptr;

private:
    friend class World;
    friend class GameObject;
    friend struct SequenceRunner;

    struct SequenceEntry {
        std::coroutine_handle<Sequence::promise_type> handle;
        std::string name;  // empty when started by call or message
        uint64_t id = 0;
        bool running = false;
        bool cancelled = false;
    };
    struct Invocation {
        std::string name;
        double next = 0;
        float interval = 0;  // 0: once
        bool cancelled = false;
    };

    SequenceHandle launch(Sequence seq, std::string name);
    void resumeEntry(SequenceEntry& e, std::coroutine_handle<> leaf);
    void cancelEntry(SequenceEntry& e);
    void purgeSequences();
    void tickSequences(uint64_t frame, double now);
    void tickInvocations(double now);
    bool hasScheduledWork() const { return !sequences_.empty() || !invocations_.empty(); }

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which it keeps for life
    World* world_ = nullptr;          // the owner's
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool scheduled_ = false;     // listed in the world's list of scripts with sequences or invocations
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::vector<Invocation> invocations_;
};

}  // namespace hl
