#pragma once
// The speed-run side of the user record: the timer option, the assists, the run's own clock to hundredths,
// the splits of the run in play and of the best all-clear, and the assist mark that goes with each time.
//
// Keys (after the record's "ArcadeLocal" prefix, like every other key):
//   SpeedRunTimer                           int 1: the HUD shows the level and game time, the splits show
//   AssistSlow, AssistHearts, AssistNoCountdown   int 1: that assist is on (see Assists)
//   RunClock        float   seconds of the run in play: every finished attempt, to the frame
//   RunSplits       string  the run's cumulative time at the clear of each level (80 entries, "-" for none)
//   RunAssisted     int 1   a level of the run in play was played with an assist on
//   BestSplits, BestAssisted    the splits and mark of the best all-clear ("BestTime" holds its time)
//   ClearSplits, ClearAssisted  the splits and mark of the last all-clear ("ClearTime" holds its time)
//   ClearAgainst    string  the best splits the last all-clear was compared with, for the ending's table
//
// Why a clock of its own: "TotalTime" counts the countdown's passes, whole seconds begun, which is the
// game's official time; a timer to hundredths and splits that tell 0.3 s apart need the time as played.
// Both are kept; the run clock belongs to the same run as "TotalTime" (see BeginLevel).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/key_value_store.h"

namespace hl {

inline constexpr int kLevelCount = 80;

/// Cumulative seconds at the clear of each level, indexed by SplitIndex; empty where the run has none.
using Splits = std::array<std::optional<float>, kLevelCount>;

/// 0 for 1-1 to 79 for 8-10; nothing for a level outside the eight worlds of ten.
std::optional<int> SplitIndex(int world, int level);

/// "12.5 - 30.25 ..." (80 entries, "-" where empty): the record's text form of splits.
std::string EncodeSplits(const Splits& splits);
/// The splits of `text`. An entry that is not a time of 0 or more (a damaged or hand-edited record) is left
/// empty, and the first such entry is named in the log with `key`; the others still count.
Splits DecodeSplits(std::string_view text, std::string_view key);

/// The assists, each its own option. A run played with any of them is marked (SpeedRunRecord::RunAssisted).
struct Assists {
    /// The game's time runs at this share of normal speed in a level; the frame rate stays.
    static constexpr float kSlowerSpeed = 0.7f;
    /// Hearts a level gives on top of the one every level has.
    static constexpr int kExtraHearts = 2;

    bool slowerGame = false;
    bool extraHearts = false;
    bool noCountdown = false;

    bool any() const { return slowerGame || extraHearts || noCountdown; }
    /// The share of normal speed the level's time runs at.
    float speed() const { return slowerGame ? kSlowerSpeed : 1.0f; }
    /// Hearts at the start of a level: one breaks before a hit costs a life, the extra ones first.
    int hearts() const { return 1 + (extraHearts ? kExtraHearts : 0); }
};

class SpeedRunRecord {
  public:
    static constexpr std::string_view s_key_timer = "SpeedRunTimer";
    static constexpr std::string_view s_key_assist_slow = "AssistSlow";
    static constexpr std::string_view s_key_assist_hearts = "AssistHearts";
    static constexpr std::string_view s_key_assist_no_countdown = "AssistNoCountdown";
    static constexpr std::string_view s_key_run_clock = "RunClock";
    static constexpr std::string_view s_key_run_splits = "RunSplits";
    static constexpr std::string_view s_key_run_assisted = "RunAssisted";
    static constexpr std::string_view s_key_best_splits = "BestSplits";
    static constexpr std::string_view s_key_best_assisted = "BestAssisted";
    static constexpr std::string_view s_key_clear_splits = "ClearSplits";
    static constexpr std::string_view s_key_clear_assisted = "ClearAssisted";
    static constexpr std::string_view s_key_clear_against = "ClearAgainst";

    /// Works on the shared store.
    SpeedRunRecord();
    explicit SpeedRunRecord(KeyValueStore& store);

    /// Everything above back to its start (the keys removed: timer and assists off, no run, no best, no last
    /// all-clear). Part of the record's start-over (UserData::Init).
    void Reset();

    bool TimerShown() const;
    void SetTimerShown(bool on);
    Assists LoadAssists() const;
    void SetAssists(const Assists& a);

    /// A level starts. `totalTime` is the record's "TotalTime": 0 means no level of the run has ended yet
    /// (a fresh record, after starting over, the all clear or the last life), so the run clock, its splits
    /// and its mark start afresh. A level played with an assist marks the run.
    void BeginLevel(float totalTime, const Assists& assists);
    /// Seconds of the run in play before the level now played.
    float RunClock() const;
    /// An attempt at a level ended after `seconds` (a clear or a lost life): the run clock goes on.
    void AddLevelTime(float seconds);
    /// The level (world, level) is cleared: its split is the run clock now. Returns the split.
    float RecordSplit(int world, int level);
    Splits RunSplits() const;
    Splits BestSplits() const;
    bool RunAssisted() const;

    /// The run cleared the last level. Its splits and mark become the last all-clear's, compared with the
    /// best splits as they stood; when `newBest`, they become the best's too.
    void RecordAllClear(bool newBest);
    bool BestAssisted() const;
    bool ClearAssisted() const;
    Splits ClearSplits() const;
    Splits ClearAgainst() const;

  private:
    static std::string key(std::string_view name);
    bool flag(std::string_view name) const;
    void setFlag(std::string_view name, bool on);
    Splits splits(std::string_view name) const;

    KeyValueStore* store_;
};

}  // namespace hl
