/*
 * Spaces frame releases one period apart, counting from the previous release.
 */
#include "platform/backend/frame_pacer.h"

namespace hl {

double FramePacer::waitFor(double now, double fps) {
    if (fps <= 0) {
        last_ = -1;
        return 0;
    }
    const double period = 1.0 / fps;
    const double target = last_ + period;
    if (last_ < 0 || period != period_ || now > target + period) {
        period_ = period;
        last_ = now;
        return 0;
    }
    // At 50 fps with last_ 1.00, a frame ending at 1.015 waits 0.005; one ending at 1.03 waits 0
    // and is released at 1.03.
    last_ = target > now ? target : now;
    return target > now ? target - now : 0;
}

}  // namespace hl
