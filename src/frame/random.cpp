/*
 * Produces a repeatable stream of 32-bit numbers from four shared state words and derives floats
 * and integers from it. Seeding fills the state and keeps a copy that restart puts back. Every
 * draw advances the same state, so adding or reordering draws changes later results.
 */
#include "frame/random.h"

namespace hl {
namespace {

uint32_t s_state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
uint32_t s_start[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};  // the state the last seed gave

uint64_t s_seed = 0;

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::seed(uint64_t s) {
    // Saved first, because splitmix advances s in place.
    s_seed = s;
    const uint64_t a = splitmix(s), b = splitmix(s);
    s_state[0] = uint32_t(a);
    s_state[1] = uint32_t(a >> 32);
    s_state[2] = uint32_t(b);
    s_state[3] = uint32_t(b >> 32) | 1u;  // never all zero
    for (int i = 0; i < 4; ++i) s_start[i] = s_state[i];
}

uint64_t Random::lastSeed() {
    return s_seed;
}

void Random::restart() {
    for (int i = 0; i < 4; ++i) s_state[i] = s_start[i];
}

uint32_t Random::next() {
    const uint32_t result = rotl(s_state[1] * 5, 7) * 9;
    const uint32_t t = s_state[1] << 9;
    s_state[2] ^= s_state[0];
    s_state[3] ^= s_state[1];
    s_state[1] ^= s_state[2];
    s_state[0] ^= s_state[3];
    s_state[2] ^= t;
    s_state[3] = rotl(s_state[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = uint32_t(maxExclusive - min);
    // Scales by the high half of a 64-bit product: with span 6, a draw of 0x80000000 gives 3.
    return min + int(uint64_t(next()) * span >> 32);
}

}  // namespace hl
