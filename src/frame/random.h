#pragma once
// The game's one random source. Seeded once (--seed N) and started again at every level; with a fixed frame
// delta and the same input a run is deterministic. The generator is our own (xoshiro128**) so results do not
// depend on the standard library. Only what happens in the game draws from it (a sound's pitch does not).

#include <cstdint>

namespace hl {

class Random {
public:
    static void seed(uint64_t s);
    /// The last seed given (kept runs name it, so they can be played again from the same stream).
    static uint64_t lastSeed();
    /// Back to the start of the stream the last seed began. Every level starts here, so a level's run depends
    /// only on its inputs and the seed, not on what was played before it (replays chain, runs verify).
    static void restart();
    /// Uniform in [min, max], both ends included.
    static float range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    /// Uniform in [0, 1].
    static float value();
    static uint32_t next();
};

}  // namespace hl
