/*
 * Keeps scripted control steps in frame order and moves them to and from text files. Loading reads
 * the whole file under a size cap, then parses it line by line, and each accepted line goes
 * through the same sorted insert as a step added in code. The order of lines in the file therefore
 * matters only between steps of one frame. Range and name checks belong to the parser alone, and
 * the insert takes whatever it is given.
 */
#include "platform/input/input_timeline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "frame/text_reader.h"
#include "platform/input/input_actions.h"

namespace hl {
void InputTimeline::add(uint64_t frame, bool press, std::string control) {
    InputStep s{frame, press, std::move(control)};
    // Needs steps to be sorted already. The search lands behind equal frames: adding frame 90 to
    // 1, 90, 104 inserts at index 2, so a release and a press written for one frame keep their
    // order.
    auto at = std::upper_bound(steps.begin(), steps.end(), s,
                               [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
    steps.insert(at, std::move(s));
}

InputTimeline InputTimeline::parse(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
    InputTimeline t;
    LineCursor cursor(text);
    TextLine line;
    while (cursor.next(line)) {
        const auto w = SplitWords(line);
        if (w.empty()) continue;
        const auto bad = [&](const Word& at, const std::string& why) {
            errors.push_back(FormatTextError(source, line.number, at.column, why));
        };
        if (w.size() != 3 || (w[1].text != "press" && w[1].text != "release")) {
            bad(w[0], "expected 'FRAME press|release CONTROL', found " + Quoted(Trim(line.text)));
            continue;
        }
        uint64_t frame = 0;
        // Zero is refused because frames count from 1; 10000000 is the last frame accepted.
        if (!ParseWhole(w[0].text, frame) || frame < 1 || frame > kMaxTimelineFrame) {
            bad(w[0], "the frame must be a whole number from 1 to " + std::to_string(kMaxTimelineFrame) +
                          ", not " + Quoted(w[0].text));
            continue;
        }
        if (!control::isKnown(w[2].text)) {
            bad(w[2], "no control is named " + Quoted(w[2].text) + " (the controls are " +
                          std::string(control::kNames) + ")");
            continue;
        }
        t.add(frame, w[1].text == "press", std::string(w[2].text));
    }
    return t;
}

std::string InputTimeline::format() const {
    std::string out;
    for (const InputStep& s : steps)
        out += std::to_string(s.frame) + (s.press ? " press " : " release ") + s.control + "\n";
    return out;
}

bool InputTimeline::load(const std::string& path, InputTimeline& out, std::vector<std::string>& errors,
                         std::string* error) {
    std::string text, why;
    if (!ReadTextFile(path, text, why, "the input timeline", kMaxTimelineBytes)) {
        if (error) *error = why;
        return false;
    }
    // Replaces whatever the caller's timeline held. The result is true even if no line was usable,
    // so callers must look at errors as well.
    out = parse(text, path, errors);
    return true;
}

bool InputTimeline::save(const std::string& path, std::string* error) const {
    // Opening empties an existing file, so a write that fails later does not leave the old
    // timeline behind.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) {
        f << format();
        // The bytes may reach the file only now (a full disk shows here), so the close is checked too.
        f.close();
    }
    // Catches a failed open as well as a failed write or close, since each leaves the stream in a
    // failed state.
    if (!f) {
        if (error) *error = "input timeline " + path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace hl
