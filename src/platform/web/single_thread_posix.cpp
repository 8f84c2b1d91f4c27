// POSIX calls emscripten's C library leaves out of a build without threads. Only the solver's snapshot tree
// (--solve) names them, and in the browser it stops at its first fork(), which fails there; these keep the
// meaning of each call for a program with one thread, so nothing links to a missing symbol.
#include <cerrno>
#include <sched.h>
#include <semaphore.h>
#include <time.h>

extern "C" {

// No affinity to ask for: callers fall back to their own count of processors.
int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}

// What CPU_COUNT expands to: the number of bits set in the mask.
int __sched_cpucount(size_t size, const cpu_set_t* set) {
    int count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(set);
    for (size_t i = 0; i < size; ++i) count += __builtin_popcount(bytes[i]);
    return count;
}

// With one thread nothing can post the semaphore while this one waits: a wait that cannot be taken now
// ends as it would at its deadline, only without blocking the page until then.
int sem_timedwait(sem_t* sem, const timespec*) {
    if (sem_trywait(sem) == 0) return 0;
    if (errno == EAGAIN) errno = ETIMEDOUT;
    return -1;
}

}  // extern "C"
