#pragma once
// Holds frames to a rate by waiting: the moments frames are released are one period apart, so a run keeps
// its average rate even when single frames vary. A frame that ran late by more than a period starts a new
// schedule instead of racing to catch up.

namespace hl {

class FramePacer {
  public:
    /// Seconds to wait after a frame that ended at `now` (seconds, any clock) to hold `fps`; 0 when fps <= 0.
    double waitFor(double now, double fps);
    void reset() { last_ = -1; }

  private:
    double last_ = -1;  // when the previous frame was released
    double period_ = 0;
};

}  // namespace hl
