#pragma once
// Presses and releases of named controls at given frames: the scripted input of tests, and the replay and
// record files of the command line. One step per line, frames counted from 1 (the world's frameCount):
//
//   # run right, jump over the first gap
//   1 press right
//   90 press jump
//   104 release jump
//
// A bad line (a frame out of range, a word that is not press or release, a control the game does not have)
// is reported as file:line:column and the rest is kept, so a damaged replay still plays.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

/// The last frame a timeline may name: more than 46 hours at 60 frames a second, and small enough that a
/// run's frame count after it never overflows.
inline constexpr uint64_t kMaxTimelineFrame = 10'000'000;
/// A timeline file larger than this is refused unread (a step is a short line: this is hours of play).
inline constexpr std::size_t kMaxTimelineBytes = std::size_t(64) << 20;

struct InputStep {
    uint64_t frame = 0;
    bool press = true;
    std::string control;
    bool operator==(const InputStep&) const = default;
};

struct InputTimeline {
    std::vector<InputStep> steps;  ///< in frame order (equal frames keep their order)

    void add(uint64_t frame, bool press, std::string control);
    /// Parses `text`; every bad line adds "source:line:column: message" to `errors`.
    static InputTimeline parse(std::string_view text, std::string_view source,
                               std::vector<std::string>& errors);
    std::string format() const;

    /// Reads a file; false (with `error` naming the file) when it cannot be read, is not a regular file or
    /// is larger than kMaxTimelineBytes. Bad lines go to `errors`.
    static bool load(const std::string& path, InputTimeline& out, std::vector<std::string>& errors,
                     std::string* error = nullptr);
    bool save(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace hl
