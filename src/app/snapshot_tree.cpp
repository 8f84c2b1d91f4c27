/*
 * Runs the caller's work in forked copies of this process, with one coordinator handing out orders
 * through a shared memory block. takeRoot forks the first copy, which parks in serve; branchRaw
 * writes an order into a free slot and wakes a parked copy, which forks a child to run it. The
 * child leaves its report, posts a shared semaphore and parks as a new snapshot, while waitAny
 * scans the slots for it. The slot states say who may use a slot, so data is written before the
 * state or post that announces it.
 */
#include "app/snapshot_tree.h"

#include <sched.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

namespace hl {

namespace {

// A branch goes from Free to Pending, Answered (set by its copy), Ready (once waitAny hands it
// out), Quitting and back to Free. One given up goes from Pending to Failed until drop frees it.
// The root starts at Ready, having no order to run.
enum SlotState : int { Free = 0, Pending, Answered, Ready, Failed, Quitting };
enum Command : int { None = 0, Branch, Quit };

// sem_timedwait takes an absolute CLOCK_REALTIME time, not a duration. Nanoseconds must stay below
// one second, hence the carry: 0.5 s asked at 10 s 700000000 ns gives 10 s 1200000000 ns, which
// becomes 11 s 200000000 ns.
timespec deadlineIn(double seconds) {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    const long ns = long((seconds - double(long(seconds))) * 1e9);
    t.tv_sec += long(seconds);
    t.tv_nsec += ns;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

// Signal 0 delivers nothing and just tests whether the process exists. A pid of 0 means none is
// recorded yet and counts as not gone; a dead child that has not been reaped still counts as
// existing.
bool processGone(pid_t pid) {
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

struct SnapshotTree::Slot {
    sem_t wake;    // a command is waiting for the copy in this slot
    sem_t forked;  // the copy has taken its branch command
    std::atomic<int> state{Free};
    std::atomic<int> command{None};
    // Slot the copy here must fork into, set by the coordinator before it posts wake.
    std::atomic<int> child{-1};
    std::atomic<pid_t> pid{0};
    // Coordinator's side only: when a pending branch is given up.
    std::chrono::steady_clock::time_point deadline;
    alignas(std::max_align_t) unsigned char order[kPayloadBytes];
    alignas(std::max_align_t) unsigned char report[kPayloadBytes];
};

struct SnapshotTree::Shared {
    sem_t answered;  // posted by every branch that has finished (or failed to start)
    pid_t director = 0;
    std::atomic<int> shutdown{0};
    int slotCount = 0;
    // The slots lie right behind this header in the same mapping, so the mapped size covers both.
    Slot* slots() { return reinterpret_cast<Slot*>(this + 1); }
};

SnapshotTree::SnapshotTree(Work work, Limits limits) : work_(std::move(work)), limits_(limits) {
    // The root takes one slot, so a single branch already needs a second.
    if (limits_.slots < 2) limits_.slots = 2;
    mapped_ = sizeof(Shared) + sizeof(Slot) * size_t(limits_.slots);
    void* p = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        error_ = std::string("snapshots: no shared memory: ") + std::strerror(errno);
        return;
    }
    shared_ = new (p) Shared;
    shared_->director = getpid();
    shared_->slotCount = limits_.slots;
    sem_init(&shared_->answered, 1, 0);
    for (int i = 0; i < limits_.slots; ++i) new (&shared_->slots()[i]) Slot;
}

SnapshotTree::~SnapshotTree() {
    if (!shared_) return;
    // Set first, so that a copy still parked in serve also ends at its next one-second timeout.
    shared_->shutdown.store(1);
    std::vector<pid_t> pids;
    for (int i = 0; i < shared_->slotCount; ++i) {
        Slot& s = slot(i);
        const int st = s.state.load();
        if (st == Free) continue;
        if (pid_t pid = s.pid.load(); pid > 0) pids.push_back(pid);
        if (st == Ready) {
            s.command.store(Quit);
            sem_post(&s.wake);
        }
    }
    // Copies still running an order are not waited for: they are told to end outright.
    for (pid_t pid : pids)
        if (!processGone(pid)) kill(pid, SIGKILL);
    // Of all the copies, the root alone is this process's own child, so it is the one waitpid can
    // collect.
    if (rootPid_ > 0) waitpid(rootPid_, nullptr, 0);
    munmap(shared_, mapped_);
}

SnapshotTree::Slot& SnapshotTree::slot(int id) const {
    return shared_->slots()[id];
}

// Gives the first free slot fresh semaphores, so posts left from its last use cannot wake the next
// copy. The state stays Free: the caller must change it before allocating again, or it gets the
// same slot twice.
int SnapshotTree::allocate() {
    for (int i = 0; i < shared_->slotCount; ++i) {
        Slot& s = slot(i);
        if (s.state.load() != Free) continue;
        sem_destroy(&s.wake);
        sem_init(&s.wake, 1, 0);
        sem_destroy(&s.forked);
        sem_init(&s.forked, 1, 0);
        s.command.store(None);
        s.child.store(-1);
        s.pid.store(0);
        return i;
    }
    return -1;
}

int SnapshotTree::freeSlots() const {
    if (!shared_) return 0;
    int n = 0;
    for (int i = 0; i < shared_->slotCount; ++i) n += slot(i).state.load() == Free;
    return n;
}

int SnapshotTree::takeRoot() {
    if (!shared_) return -1;
    const int id = allocate();
    if (id < 0) return -1;
    std::fflush(nullptr);  // nothing buffered may be written twice
    Slot& s = slot(id);
    s.state.store(Ready);
    const pid_t pid = fork();
    if (pid < 0) {
        s.state.store(Free);
        error_ = std::string("snapshots: fork: ") + std::strerror(errno);
        return -1;
    }
    if (pid == 0) {
        // Both sides of the fork store the same pid, so it is known whichever runs first.
        s.pid.store(getpid());
        serve(id);
    }
    s.pid.store(pid);
    rootPid_ = pid;
    ++alive_;
    return id;
}

int SnapshotTree::branchRaw(int from, const void* order, size_t size) {
    if (!shared_ || from < 0 || from >= shared_->slotCount || slot(from).state.load() != Ready) return -1;
    const int id = allocate();
    if (id < 0) return -1;
    Slot& s = slot(id);
    // Order, deadline and state are in place before the parent is woken, as the child may read
    // them at once. The size limit is checked at compile time in branch.
    std::memcpy(s.order, order, size);
    s.deadline = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(limits_.answerSeconds));
    s.state.store(Pending);
    Slot& parent = slot(from);
    parent.child.store(id);
    parent.command.store(Branch);
    sem_post(&parent.wake);
    ++outstanding_;
    ++alive_;
    // The parent takes one command at a time: wait until it has forked before it may be given another.
    for (;;) {
        timespec until = deadlineIn(0.5);
        if (sem_timedwait(&parent.forked, &until) == 0) break;
        // With the parent dead no post will come. The id is returned all the same, and waitAny
        // settles the branch.
        if (errno != EINTR && processGone(parent.pid.load())) break;
    }
    return id;
}

int SnapshotTree::waitAny() {
    if (!shared_) return -1;
    for (;;) {
        if (outstanding_ == 0) return -1;
        const auto now = std::chrono::steady_clock::now();
        for (int i = 0; i < shared_->slotCount; ++i) {
            Slot& s = slot(i);
            int st = s.state.load();
            if (st == Answered) {
                s.state.store(Ready);
                --outstanding_;
                return i;
            }
            if (st != Pending) continue;
            const pid_t pid = s.pid.load();
            if (now > s.deadline || processGone(pid)) {
                // Crashed in the middle of its order, or stuck in it.
                if (pid > 0 && !processGone(pid)) kill(pid, SIGKILL);
                int expected = Pending;
                // The copy tries its own exchange from Pending to Answered, so just one side wins
                // and a late answer is not also counted as a failure.
                if (s.state.compare_exchange_strong(expected, Failed)) {
                    ++failures_;
                    --alive_;
                    --outstanding_;
                    return i;
                }
                --i;  // it answered just now: look again
            }
        }
        // A crashed copy posts nothing, so the wait ends after 0.2 s to look for dead or overdue
        // ones. The time is absolute, so retrying after a signal does not prolong it.
        timespec until = deadlineIn(0.2);
        while (sem_timedwait(&shared_->answered, &until) != 0 && errno == EINTR) {
        }
    }
}

bool SnapshotTree::failed(int id) const {
    return slot(id).state.load() == Failed;
}

const void* SnapshotTree::reportBytes(int id) const {
    return slot(id).report;
}

void SnapshotTree::drop(int id) {
    if (!shared_ || id < 0 || id >= shared_->slotCount) return;
    Slot& s = slot(id);
    const int st = s.state.load();
    // No copy is left to free this slot, and waitAny has already taken it off alive_.
    if (st == Failed) {
        s.state.store(Free);
        return;
    }
    if (st != Ready) return;
    // The copy frees the slot itself as it ends, so the slot cannot be handed on while it still reads it.
    s.state.store(Quitting);
    s.command.store(Quit);
    sem_post(&s.wake);
    --alive_;
    // The first root of a tree gets slot 0. Clearing rootPid_ keeps the destructor from waiting
    // for it again.
    if (id == 0 && rootPid_ > 0) {
        waitpid(rootPid_, nullptr, 0);
        rootPid_ = -1;
    }
}

void SnapshotTree::serve(int self) {
    // A copy's own copies end by themselves when dropped; nobody waits for them.
    signal(SIGCHLD, SIG_IGN);
    for (;;) {
        Slot& me = slot(self);
        timespec until = deadlineIn(1.0);
        if (sem_timedwait(&me.wake, &until) != 0) {
            if (shared_->shutdown.load() || processGone(shared_->director)) _exit(0);
            continue;
        }
        const int cmd = me.command.load();
        if (cmd == Quit) {
            // Must be the last use of the slot: the coordinator may hand it to a new branch right
            // after.
            me.state.store(Free);
            _exit(0);
        }
        if (cmd != Branch) continue;
        const int c = me.child.load();
        Slot& child = slot(c);
        const pid_t pid = fork();
        if (pid == 0) {
            // Only the parent clears its command: a copy doing it late could wipe the next one.
            child.pid.store(getpid());
            work_(child.order, child.report);
            int expected = Pending;
            if (!child.state.compare_exchange_strong(expected, Answered)) _exit(0);  // given up on meanwhile
            sem_post(&shared_->answered);
            // The child now serves its own slot in this same loop; me is bound anew on each pass.
            self = c;
            continue;
        }
        if (pid < 0) {
            child.state.store(Failed);
            sem_post(&shared_->answered);
        }
        // Cleared before the post, because the coordinator may write the next command as soon as
        // forked is posted.
        me.command.store(None);
        sem_post(&me.forked);
    }
}

// Prefers the affinity mask over the machine's count: a process held to 4 of 16 CPUs gets 4.
int UsableCpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

}  // namespace hl
