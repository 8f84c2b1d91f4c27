// Loaded with LD_PRELOAD into any build of the game, also one from before `--bench` existed: after each
// SDL_RenderPresent it notes the wall seconds since the process started and the CPU seconds of all its
// threads, and at exit writes one line "frame wall cpu" per presented frame to $FRAME_METER_LOG.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
static void (*real_present)(SDL_Renderer*);
static double start_wall;
static double *walls, *cpus;
static size_t count, capacity;

static double now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The process's start, from field 22 of /proc/self/stat, on the boot clock: the time before this library
// was loaded (the dynamic linker's work) counts too.
__attribute__((constructor)) static void start(void) {
    start_wall = now(CLOCK_BOOTTIME);
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f) return;
    char buf[4096];
    const size_t len = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[len] = 0;
    const char* p = strrchr(buf, ')');  // the command name may hold spaces
    if (!p) return;
    for (int field = 2; *p && field < 22; ++p)
        if (*p == ' ') ++field;
    const unsigned long long ticks = strtoull(p, NULL, 10);
    if (ticks) start_wall = (double)ticks / (double)sysconf(_SC_CLK_TCK);
}

// The wrappers in front of the game (time, taskset) load the library too; only a process that presented
// frames writes the log.
__attribute__((destructor)) static void finish(void) {
    const char* path = getenv("FRAME_METER_LOG");
    if (!path || count == 0) return;
    FILE* f = fopen(path, "w");
    if (!f) {
        fprintf(stderr, "frame_meter: cannot write %s\n", path);
        return;
    }
    for (size_t i = 0; i < count; ++i) fprintf(f, "%zu %.6f %.6f\n", i + 1, walls[i], cpus[i]);
    fclose(f);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (!real_present) real_present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real_present(renderer);
    if (count == capacity) {
        capacity = capacity ? capacity * 2 : 4096;
        walls = realloc(walls, capacity * sizeof *walls);
        cpus = realloc(cpus, capacity * sizeof *cpus);
        if (!walls || !cpus) {
            fprintf(stderr, "frame_meter: out of memory after %zu frames\n", count);
            abort();
        }
    }
    walls[count] = now(CLOCK_BOOTTIME) - start_wall;
    cpus[count] = now(CLOCK_PROCESS_CPUTIME_ID);
    ++count;
}
