/*
 * Keeps the speed-run data in a key-value store, as flags, one float clock and splits packed into
 * strings. The object holds nothing but the store pointer, so every getter reads and decodes
 * afresh. BeginLevel starts or continues a run, AddLevelTime moves its clock on, and RecordSplit
 * copies that clock, so a level's time must be added before its split is recorded. RecordAllClear
 * then copies the run to the last clear and, if asked, to the best.
 */
#include "state/speed_run.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "frame/log.h"
#include "state/user_data.h"

namespace hl {

std::optional<int> SplitIndex(int world, int level) {
    if (world < 1 || world > 8 || level < 1 || level > 10) return std::nullopt;
    // Level 2-3 gives (2 - 1) * 10 + 2 = 12.
    return (world - 1) * 10 + (level - 1);
}

std::string EncodeSplits(const Splits& splits) {
    std::string out;
    for (const std::optional<float>& s : splits) {
        if (!out.empty()) out += ' ';
        if (!s) {
            out += '-';
            continue;
        }
        char buf[32];
        // Nine significant digits bring the same float back when the text is decoded.
        std::snprintf(buf, sizeof buf, "%.9g", double(*s));
        out += buf;
    }
    return out;
}

// An entry's place in the text is its index, so a faulty one still uses up its place and the later
// ones stay with their levels. Text with fewer than 80 entries, or none, leaves the rest empty.
Splits DecodeSplits(std::string_view text, std::string_view key) {
    Splits out{};
    size_t at = 0;
    int index = 0;
    bool reported = false;
    auto fault = [&](std::string_view why) {
        // Only the first fault is logged, so a badly damaged string does not fill the log with up
        // to 80 messages.
        if (reported) return;
        reported = true;
        Log::error("the saved record's " + std::string(key) + " " + std::string(why) + "; that split is left out");
    };
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        at = end;
        // Tested once a further token is found, so spaces after the last entry do not count as an
        // extra one.
        if (index >= kLevelCount) {
            fault("has more than " + std::to_string(kLevelCount) + " entries");
            break;
        }
        if (token != "-") {
            float v = 0;
            const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
            // The pointer test refuses trailing characters, as in "12.5s". from_chars also reads
            // "inf" and "nan", hence the test for a finite value.
            if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(v) || v < 0)
                fault("entry " + std::to_string(index + 1) + " is '" + std::string(token) +
                      "', not a time");
            else
                out[size_t(index)] = v;
        }
        ++index;
    }
    return out;
}

SpeedRunRecord::SpeedRunRecord() : store_(&KeyValueStore::shared()) {}
SpeedRunRecord::SpeedRunRecord(KeyValueStore& store) : store_(&store) {}

std::string SpeedRunRecord::key(std::string_view name) {
    return std::string(UserData::keylocal) + std::string(name);
}

// Only a stored 1 is on; any other number reads as off.
bool SpeedRunRecord::flag(std::string_view name) const {
    return store_->GetInt(key(name)) == 1;
}

void SpeedRunRecord::setFlag(std::string_view name, bool on) {
    store_->SetInt(key(name), on ? 1 : 0);
}

Splits SpeedRunRecord::splits(std::string_view name) const {
    const std::string k = key(name);
    return DecodeSplits(store_->GetString(k), k);
}

void SpeedRunRecord::Reset() {
    // A missing key reads as off, no time and no splits: removed, they are back at their start.
    for (std::string_view name :
         {s_key_timer, s_key_assist_slow, s_key_assist_hearts, s_key_assist_no_countdown, s_key_run_clock,
          s_key_run_splits, s_key_run_assisted, s_key_best_splits, s_key_best_assisted, s_key_clear_splits,
          s_key_clear_assisted, s_key_clear_against})
        store_->DeleteKey(key(name));
}

bool SpeedRunRecord::TimerShown() const {
    return flag(s_key_timer);
}
void SpeedRunRecord::SetTimerShown(bool on) {
    setFlag(s_key_timer, on);
}

Assists SpeedRunRecord::LoadAssists() const {
    Assists a;
    a.slowerGame = flag(s_key_assist_slow);
    a.extraHearts = flag(s_key_assist_hearts);
    a.noCountdown = flag(s_key_assist_no_countdown);
    return a;
}

void SpeedRunRecord::SetAssists(const Assists& a) {
    setFlag(s_key_assist_slow, a.slowerGame);
    setFlag(s_key_assist_hearts, a.extraHearts);
    setFlag(s_key_assist_no_countdown, a.noCountdown);
}

void SpeedRunRecord::BeginLevel(float totalTime, const Assists& assists) {
    // Written as a negation so that nan starts a new run too, which a plain test for 0 or less
    // would not do.
    if (!(totalTime > 0)) {
        store_->SetFloat(key(s_key_run_clock), 0);
        store_->SetString(key(s_key_run_splits), EncodeSplits({}));
        setFlag(s_key_run_assisted, false);
    }
    // Comes after the reset above, which would otherwise wipe the mark of a run whose first level
    // uses an assist. The mark is never cleared here for a level without assists, so it lasts for
    // the whole run.
    if (assists.any()) setFlag(s_key_run_assisted, true);
}

// A stored nan, infinity or negative value reads as 0, so AddLevelTime and RecordSplit build on a
// usable number.
float SpeedRunRecord::RunClock() const {
    const float v = store_->GetFloat(key(s_key_run_clock));
    return std::isfinite(v) && v > 0 ? v : 0;
}

void SpeedRunRecord::AddLevelTime(float seconds) {
    // Also turns away nan, which would spoil the sum.
    if (!(seconds > 0)) return;
    store_->SetFloat(key(s_key_run_clock), RunClock() + seconds);
}

// The splits are stored as one string, so changing one means decoding and rewriting all 80. With
// the clock at 30.25, clearing 1-2 sets index 1 to 30.25. A level outside the table stores nothing
// but still returns the clock.
float SpeedRunRecord::RecordSplit(int world, int level) {
    const float split = RunClock();
    if (const auto i = SplitIndex(world, level)) {
        Splits run = RunSplits();
        run[size_t(*i)] = split;
        store_->SetString(key(s_key_run_splits), EncodeSplits(run));
    }
    return split;
}

Splits SpeedRunRecord::RunSplits() const {
    return splits(s_key_run_splits);
}
Splits SpeedRunRecord::BestSplits() const {
    return splits(s_key_best_splits);
}
bool SpeedRunRecord::RunAssisted() const {
    return flag(s_key_run_assisted);
}

void SpeedRunRecord::RecordAllClear(bool newBest) {
    const std::string run = EncodeSplits(RunSplits());
    const bool assisted = RunAssisted();
    // Must be saved before the best splits are replaced below, or a new best would be compared
    // with itself.
    store_->SetString(key(s_key_clear_against), EncodeSplits(BestSplits()));
    store_->SetString(key(s_key_clear_splits), run);
    setFlag(s_key_clear_assisted, assisted);
    if (newBest) {
        store_->SetString(key(s_key_best_splits), run);
        setFlag(s_key_best_assisted, assisted);
    }
}

bool SpeedRunRecord::BestAssisted() const {
    return flag(s_key_best_assisted);
}
bool SpeedRunRecord::ClearAssisted() const {
    return flag(s_key_clear_assisted);
}
Splits SpeedRunRecord::ClearSplits() const {
    return splits(s_key_clear_splits);
}
Splits SpeedRunRecord::ClearAgainst() const {
    return splits(s_key_clear_against);
}

}  // namespace hl
