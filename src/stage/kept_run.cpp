/*
 * Turns a kept run into text and back, and decides whether it may be played again. format() writes
 * header, inputs and poses in that order, and parse() reads them with a state that only moves
 * forward, giving up at the first bad line. parse() compares neither the version nor the level
 * file with the game's own; WhyNotReplayable does, so a run needs both before a replay.
 */
#include "stage/kept_run.h"

#include <cinttypes>
#include <cstdio>
#include <map>

#include "frame/text_reader.h"
#include "platform/input/input_actions.h"
#include "stage/game_version.h"
#include "stage/run_assists.h"

namespace hl {
namespace {

constexpr std::string_view kMagic = "heartleap run";

std::string number(double v, const char* format) {
    // Room for the longest float under "%.4f": a sign, 39 digits, the point and four decimals make
    // 45 characters, plus the ending null.
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

// The text reads back only if version and levelFile are one word each, frames is in parse()'s
// range and there is at least one input step.
std::string KeptRun::format() const {
    std::string out = std::string(kMagic) + "\n";
    out += "version " + version + "\n";
    out += "level " + LevelSceneName(level.world, level.level) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "time " + number(time, "%.9g") + "\n";  // nine digits bring a float back exactly
    out += "frames " + std::to_string(frames) + "\n";
    out += "level-file " + levelFile + "\n";
    out += "assists";
    if (assists.empty()) out += " none";
    for (const std::string& a : assists) out += " " + a;
    out += "\ninputs\n" + inputs.format() + "poses\n";
    std::string last;
    for (const RunnerPose& p : poses) {
        out += std::to_string(p.frame);
        // A shown pose without a sprite goes out as hidden and reads back so: an empty name would
        // leave the line a word short, or make a first pose "=" with nothing to repeat.
        if (!p.shown || p.sprite.empty()) {
            out += " -\n";
            continue;
        }
        // Places are rounded to four decimals (3.12504 becomes 3.1250), so poses, unlike the time,
        // need not come back exactly.
        out += " " + number(p.position.x, "%.4f") + " " + number(p.position.y, "%.4f") + " " +
               number(p.scale.x, "%g") + " " + number(p.scale.y, "%g") + " " +
               (p.sprite == last ? std::string("=") : p.sprite) + "\n";
        // Hidden poses leave this alone: runner_idle_0, hidden, runner_idle_0 is written as the
        // name, "-", then "=". parse() keeps its lastSprite in the same way.
        last = p.sprite;
    }
    return out;
}

std::optional<KeptRun> KeptRun::parse(std::string_view text, std::string_view source, std::string& error) {
    KeptRun run;
    LineCursor cursor(text);
    TextLine line;
    enum class Part { Magic, Header, Inputs, Poses } part = Part::Magic;
    std::map<std::string, bool, std::less<>> seen;
    std::string lastSprite;
    uint64_t lastPoseFrame = 0;
    // Captures `line` by reference, so the error carries the number of the line being read at the
    // time of the call.
    const auto fail = [&](int column, const std::string& why) {
        error = FormatTextError(source, line.number, column, why);
        return std::nullopt;
    };
    while (cursor.next(line)) {
        const auto w = SplitWords(line);
        if (w.empty()) continue;
        if (part == Part::Magic) {
            if (Trim(line.text) != kMagic) return fail(w[0].column, "not a kept run (it should begin with '" + std::string(kMagic) + "')");
            part = Part::Header;
            continue;
        }
        if (part == Part::Header) {
            const std::string_view key = w[0].text;
            if (key == "inputs") {
                // Header lines may come in any order, so missing ones can only be told here, where
                // the header ends.
                for (const char* need : {"version", "level", "seed", "time", "frames", "level-file", "assists"})
                    if (!seen.count(need)) return fail(w[0].column, std::string("the header has no '") + need + "' line");
                part = Part::Inputs;
                continue;
            }
            if (seen.count(key)) return fail(w[0].column, "'" + std::string(key) + "' is given twice");
            const bool many = key == "assists";
            // Guarantees that w[1] exists below. Only assists may have more than one value: "seed
            // 1 2" is refused.
            if (w.size() < 2 || (!many && w.size() != 2))
                return fail(w[0].column, "expected '" + std::string(key) + " VALUE', found " + Quoted(Trim(line.text)));
            const Word& v = w[1];
            if (key == "version") {
                run.version = std::string(v.text);
            } else if (key == "level") {
                const auto id = ParseLevelName(v.text);
                if (!id) return fail(v.column, "the level must be W-L (1-1 to 8-10), not " + Quoted(v.text));
                run.level = *id;
            } else if (key == "seed") {
                if (!ParseWhole(v.text, run.seed)) return fail(v.column, "the seed must be a whole number, not " + Quoted(v.text));
            } else if (key == "time") {
                if (!ParseNumber(v.text, run.time) || run.time < 0)
                    return fail(v.column, "the time must be a number of seconds, not " + Quoted(v.text));
            } else if (key == "frames") {
                if (!ParseWhole(v.text, run.frames) || run.frames < 1 || run.frames > kMaxTimelineFrame)
                    return fail(v.column, "the frames must be a whole number from 1 to " +
                                              std::to_string(kMaxTimelineFrame) + ", not " + Quoted(v.text));
            } else if (key == "level-file") {
                run.levelFile = std::string(v.text);
            } else if (key == "assists") {
                // "none" counts only when alone, and leaves the list empty; beside other words it
                // must pass the name check like them.
                if (!(w.size() == 2 && v.text == "none"))
                    for (size_t i = 1; i < w.size(); ++i) {
                        // The run is played again with them: a name the game does not know cannot be.
                        if (!IsAssistName(w[i].text))
                            return fail(w[i].column, "no assist is named " + Quoted(w[i].text) +
                                                         " (slower-game, extra-hearts, no-countdown)");
                        run.assists.emplace_back(w[i].text);
                    }
            } else {
                return fail(w[0].column, "no header line is named " + Quoted(key));
            }
            seen.emplace(std::string(key), true);
            continue;
        }
        if (part == Part::Inputs && w.size() == 1 && w[0].text == "poses") {
            part = Part::Poses;
            continue;
        }
        uint64_t frame = 0;
        if (!ParseWhole(w[0].text, frame) || frame < 1 || frame > kMaxTimelineFrame)
            return fail(w[0].column, "the frame must be a whole number from 1 to " + std::to_string(kMaxTimelineFrame) +
                                         ", not " + Quoted(w[0].text));
        if (part == Part::Inputs) {
            if (w.size() != 3 || (w[1].text != "press" && w[1].text != "release"))
                return fail(w[0].column, "expected 'FRAME press|release CONTROL', found " + Quoted(Trim(line.text)));
            if (!control::isKnown(w[2].text))
                return fail(w[2].column, "no control is named " + Quoted(w[2].text));
            // Equal frames are fine, as two controls can change on one frame: 182 after 182
            // passes, 181 after 182 does not.
            if (!run.inputs.steps.empty() && frame < run.inputs.steps.back().frame)
                return fail(w[0].column, "the steps must come in frame order");
            run.inputs.add(frame, w[1].text == "press", std::string(w[2].text));
            continue;
        }
        // Stricter than the inputs: a repeated frame fails too. Starting from 0 lets the first
        // pose be on frame 1.
        if (frame <= lastPoseFrame) return fail(w[0].column, "the poses must come in frame order, one per frame");
        lastPoseFrame = frame;
        RunnerPose p;
        p.frame = frame;
        if (w.size() == 2 && w[1].text == "-") {
            p.shown = false;
            run.poses.push_back(std::move(p));
            continue;
        }
        if (w.size() != 6) return fail(w[0].column, "expected 'FRAME X Y SCALE-X SCALE-Y SPRITE' or 'FRAME -', found " + Quoted(Trim(line.text)));
        if (!ParseNumber(w[1].text, p.position.x) || !ParseNumber(w[2].text, p.position.y) ||
            !ParseNumber(w[3].text, p.scale.x) || !ParseNumber(w[4].text, p.scale.y))
            return fail(w[1].column, "the place and the scale must be numbers, found " + Quoted(Trim(line.text)));
        if (w[5].text == "=") {
            if (lastSprite.empty()) return fail(w[5].column, "'=' repeats the sprite of the pose before, and there is none");
            p.sprite = lastSprite;
        } else {
            p.sprite = std::string(w[5].text);
        }
        lastSprite = p.sprite;
        run.poses.push_back(std::move(p));
    }
    // The text ended before the poses began; no single line is at fault, so the error is given at
    // 0:0.
    if (part != Part::Poses) {
        const char* missing = part == Part::Magic ? "it is empty" : part == Part::Header ? "it has no 'inputs' line" : "it has no 'poses' line";
        error = FormatTextError(source, 0, 0, std::string("not a whole kept run: ") + missing);
        return std::nullopt;
    }
    // A run without poses is accepted, but one without inputs has nothing to play.
    if (run.inputs.steps.empty()) {
        error = FormatTextError(source, 0, 0, "not a whole kept run: it has no inputs");
        return std::nullopt;
    }
    return run;
}

std::string LevelFingerprint(std::string_view levelText) {
    uint64_t h = 14695981039346656037ull;
    // Unsigned, so that bytes above 127 are not sign-extended into the high bits. The product
    // wraps at 64 bits by design, and empty text gives the starting value, cbf29ce484222325.
    for (unsigned char c : levelText) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    // Padded with zeros to 16 digits, which with the null fills the buffer. The result is compared
    // as text, so changing its form would refuse the runs already kept.
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
    return buf;
}

std::string WhyNotReplayable(const KeptRun& run, std::string_view source, std::string_view levelFile) {
    const std::string at(source);
    // Checked first, so a run that differs in both version and level file is reported for its
    // version.
    if (run.version != kGameVersion)
        return at + ": made by version " + run.version + ", this game is version " + kGameVersion +
               "; it is not replayed (another version may play the same inputs differently)";
    if (run.levelFile != levelFile)
        return at + ": level " + LevelSceneName(run.level.world, run.level.level) +
               " has changed since this run was made; it is not replayed";
    return {};
}

}  // namespace hl
