// Input timelines (replays and recordings): any text parses to steps plus messages for the bad lines, and the
// steps kept come back the same through a recording and a second read, without a word of complaint.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/input_timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const hl::InputTimeline timeline = hl::InputTimeline::parse(text, "fuzz.run", errors);
    for (const std::string& e : errors)
        if (e.rfind("fuzz.run:", 0) != 0) {
            std::fprintf(stderr, "a message without its place: %s\n", e.c_str());
            std::abort();
        }
    const std::string recorded = timeline.format();
    std::vector<std::string> again;
    const hl::InputTimeline back = hl::InputTimeline::parse(recorded, "recorded.run", again);
    if (!again.empty() || back.steps != timeline.steps || back.format() != recorded) {
        std::fprintf(stderr, "the timeline did not survive a recording: %s\n",
                     again.empty() ? "steps differ" : again.front().c_str());
        std::abort();
    }
    return 0;
}
