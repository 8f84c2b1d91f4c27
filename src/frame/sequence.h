#pragma once
// Timed sequences: game behaviour that reads top to bottom.
//
//   Sequence manager::ReadyGame() {
//       co_await wait(2.5f);          // game time: stretched by the time scale, frozen while it is 0
//       ...
//       co_await nextFrame();
//       co_await until([&] { return done; });
//       co_await world().loadSceneAsync("1-2");
//       co_await OtherSequence();     // runs the other sequence to its end, then goes on
//   }
//
// A sequence belongs to the script that started it. It ends when it returns, when it is stopped (by name, only
// if it was started by name), or when its object is deactivated or destroyed: its frame is destroyed, local
// variables included, and it never resumes. Every suspension lasts at least until the next frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace hl {

class Behaviour;
struct LoadOperation;

enum class WaitKind { None, Seconds, NextFrame, Until, Load, Child };

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitSeconds = 0;     // requested length of a Seconds wait
        double suspendedAt = 0;     // game time the wait counts from
        // A wait that follows another at once counts from when the previous one was due, not from the frame
        // it woke in, so a chain of short waits keeps its total (thirty 0.05 s waits last 1.5 s).
        double previousDue = 0;
        bool followsWait = false;
        uint64_t suspendedFrame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<LoadOperation> load;
        std::coroutine_handle<promise_type> child;   // owned: destroyed with this frame
        std::coroutine_handle<promise_type> parent;  // resumed when this one ends
        bool done = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.parent) return p.parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return bool(handle_); }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    /// Awaiting another sequence runs it at once, inside the awaiting one, and goes on when it ends.
    struct ChildAwaiter {
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> p) noexcept {
            parent = p;
            p.promise().wait = WaitKind::Child;
            p.promise().child = child;
            child.promise().parent = p;
            return child;
        }
        void await_resume() noexcept {
            // The child has ended and handed control back: release its frame before going on.
            if (!parent) return;
            auto& pp = parent.promise();
            pp.wait = WaitKind::None;
            if (auto c = std::exchange(pp.child, {})) c.destroy();
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release(), {}}; }

private:
    std::coroutine_handle<promise_type> handle_;
};

/// Identifies one running sequence, for stopping it and for tests.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
uint64_t currentFrameForWaits();
double currentTimeForWaits();
template <class Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
        auto& p = h.promise();
        p.suspendedFrame = currentFrameForWaits();
        p.suspendedAt = currentTimeForWaits();
        setup(p);
        if (p.wait == WaitKind::Seconds && p.followsWait) p.suspendedAt = p.previousDue;
        p.followsWait = false;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (at least one frame).
inline auto wait(float seconds) {
    auto setup = [seconds](Sequence::promise_type& p) {
        p.wait = WaitKind::Seconds;
        p.waitSeconds = seconds;
    };
    return detail::WaitAwaiter<decltype(setup)>{setup};
}

/// Waits until the next frame.
inline auto nextFrame() {
    auto setup = [](Sequence::promise_type& p) { p.wait = WaitKind::NextFrame; };
    return detail::WaitAwaiter<decltype(setup)>{setup};
}

/// Waits until `pred` is true, checked once per frame.
inline auto until(std::function<bool()> pred) {
    auto setup = [pred = std::move(pred)](Sequence::promise_type& p) mutable {
        p.wait = WaitKind::Until;
        p.predicate = std::move(pred);
    };
    return detail::WaitAwaiter<decltype(setup)>{std::move(setup)};
}

}  // namespace hl
