#include "frame/sequence.h"

#include <exception>
#include <string>

#include "frame/log.h"
#include "frame/world.h"

namespace hl {

void Sequence::promise_type::unhandled_exception() {
    // Game rules raise nothing; a throwing sequence is a bug. Log it and end the sequence, the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a timed sequence threw and was ended: ") + e.what());
    } catch (...) {
        Log::error("a timed sequence threw and was ended");
    }
}

namespace detail {
uint64_t currentFrameForWaits() {
    World* w = World::current();
    return w ? w->time().frameCount : 0;
}
double currentTimeForWaits() {
    World* w = World::current();
    return w ? w->time().time : 0.0;
}
}  // namespace detail

}  // namespace hl
