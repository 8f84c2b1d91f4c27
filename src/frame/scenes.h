#pragma once
// Scenes and templates are registered by name, once per process, as functions that build their objects.
// A level scene is built from its level file, a menu scene by code; a template ("pf_LevelData", a bullet, an
// effect) is built once per world into a dormant hierarchy and copied from there.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/sequence.h"

namespace hl {

class World;
class GameObject;

class Scenes {
public:
    using Builder = std::function<void(World&)>;
    static void add(std::string name, Builder build);
    static bool has(std::string_view name);
    static const Builder* find(std::string_view name);
    static std::vector<std::string> names();
    /// The scene opened when a requested name does not exist (the game gives its title); none by default.
    static void setFallback(std::string name);
    static const std::string& fallback();
};

class Templates {
public:
    /// Fills the dormant root (already named `name`) with components and children.
    using Builder = std::function<void(GameObject& root)>;
    static void add(std::string name, Builder build);
    static bool has(std::string_view name);
    static const Builder* find(std::string_view name);
    static std::vector<std::string> names();
};

/// An asynchronous scene load in progress. A timed sequence waits for it with co_await.
struct LoadOperation {
    std::string sceneName;
    uint64_t requestedFrame = 0;
    bool atThisFrameEnd = false;  ///< a plain load: done at the end of the frame that asked
    bool isDone = false;
};

class AsyncLoad {
public:
    AsyncLoad() = default;
    explicit AsyncLoad(std::shared_ptr<LoadOperation> op) : op_(std::move(op)) {}
    bool isDone() const { return !op_ || op_->isDone; }
    const std::shared_ptr<LoadOperation>& operation() const { return op_; }

    auto operator co_await() const {
        auto setup = [op = op_](Sequence::promise_type& p) {
            p.wait = WaitKind::Load;
            p.load = op;
        };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }

private:
    std::shared_ptr<LoadOperation> op_;
};

}  // namespace hl
