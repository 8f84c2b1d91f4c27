#pragma once
// The final splits on the ending, shown under the speed-run record: one row a world with the run's time at
// the end of that world and its difference from the best all-clear's (green ahead, red behind), and the
// assist mark when the run was played with one. The table shows with the speed-run timer on; the mark
// always, since it belongs to the record typed above it.

#include <array>

#include "frame/script.h"
#include "platform/ui/label.h"
#include "state/speed_run.h"

namespace hl {

class EndingSplits final : public Script<EndingSplits> {
  public:
    static constexpr int kWorlds = 8;
    std::array<Ref<Label>, kWorlds> splitLb, diffLb;
    Ref<GameObject> table, assistMark;

    static void describe(ClassBuilder<EndingSplits>& c);

    void onEnable() override;

    /// Fills the table from a run's splits and the best ones they are compared with.
    void Fill(const Splits& run, const Splits& best);
};

/// Builds the table on the canvas, inactive; the ending shows it with the record.
GameObject& BuildEndingSplits(World& w);

}  // namespace hl
