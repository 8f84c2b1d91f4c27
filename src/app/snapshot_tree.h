#pragma once
// Saved states of the whole running game, for searches that try many ways on from one moment.
//
// The world (physics bodies, scripts, their timed sequences) cannot be copied object by object, but the
// process can: a snapshot is a paused fork of this process, sharing every page with the others until it
// writes one. A snapshot is asked to branch: it forks a copy that runs one order (a stretch of input),
// writes a small report and then waits in turn as a new snapshot. This process only directs; once the root
// is taken it never runs its own world again, so every branch starts from exactly the state it was forked
// in.
//
//   SnapshotTree tree(work);                 // work(order, report) runs inside a copy
//   int root = tree.takeRoot();
//   int a = tree.branch(root, order);        // runs at once, in parallel with other branches
//   int done = tree.waitAny();               // a branch that has finished its order
//   tree.report<Report>(done) ...; tree.drop(done);
//
// Orders and reports are plain values (trivially copyable) of at most kPayloadBytes. Linux only: fork and
// process-shared semaphores in an anonymous shared mapping. Every copy ends when the tree is destroyed, or
// by itself within a second when this process is gone.

#include <sys/types.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

namespace hl {

class SnapshotTree {
  public:
    static constexpr size_t kPayloadBytes = 4096;
    /// Runs inside a fresh copy: reads the order, leaves its report.
    using Work = std::function<void(const void* order, void* report)>;

    struct Limits {
        int slots = 512;              ///< snapshots alive at once, branches included
        double answerSeconds = 120;   ///< a branch that has not answered by then counts as failed
    };

    SnapshotTree(Work work, Limits limits);
    explicit SnapshotTree(Work work) : SnapshotTree(std::move(work), Limits{}) {}
    ~SnapshotTree();
    SnapshotTree(const SnapshotTree&) = delete;
    SnapshotTree& operator=(const SnapshotTree&) = delete;

    /// False (with error()) when the shared memory could not be made.
    bool ok() const { return shared_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Pauses a copy of this process as it is now. Returns its id, or -1 (with error()).
    int takeRoot();

    /// Asks snapshot `from` (ready, not dropped) for a copy that runs `order`. Returns the copy's id, or -1
    /// when every slot is in use.
    template <class Order>
    int branch(int from, const Order& order) {
        static_assert(std::is_trivially_copyable_v<Order> && sizeof(Order) <= kPayloadBytes);
        return branchRaw(from, &order, sizeof(Order));
    }
    /// Waits until some branch has answered; returns its id, or -1 when no branch is outstanding. A branch
    /// whose copy died or did not answer in time comes back with failed() true.
    int waitAny();
    bool failed(int id) const;
    template <class Report>
    Report report(int id) const {
        static_assert(std::is_trivially_copyable_v<Report> && sizeof(Report) <= kPayloadBytes);
        Report r;
        std::memcpy(&r, reportBytes(id), sizeof(Report));
        return r;
    }
    /// Ends the snapshot's copy; its id may be given to a later branch.
    void drop(int id);

    int outstanding() const { return outstanding_; }
    int alive() const { return alive_; }
    int freeSlots() const;
    /// Branches that failed so far (a copy that crashed or hung).
    int failures() const { return failures_; }

  private:
    struct Shared;
    struct Slot;
    int branchRaw(int from, const void* order, size_t size);
    const void* reportBytes(int id) const;
    int allocate();
    Slot& slot(int id) const;
    [[noreturn]] void serve(int self);
    void reapExited();

    Work work_;
    Limits limits_;
    Shared* shared_ = nullptr;
    size_t mapped_ = 0;
    std::string error_;
    pid_t rootPid_ = -1;
    int outstanding_ = 0;
    int alive_ = 0;
    int failures_ = 0;
};

/// CPUs this process may run on (taskset and cgroups included), at least 1.
int UsableCpuCount();

}  // namespace hl
