#include "frame/log.h"

#include <cstdio>
#include <mutex>

namespace hl {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    std::function<void(const std::string&)> sink;
    // The art and sound load on a thread of their own at start-up, while the window opens, and report their
    // files' errors from there. Recursive: a sink may log.
    std::recursive_mutex mutex;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(std::string text) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.sink) s.sink(text);
    // The capture is a test aid; cap it so a long run does not grow without bound.
    if (s.lines.size() >= 10000) s.lines.erase(s.lines.begin(), s.lines.begin() + 5000);
    s.lines.push_back(std::move(text));
}

}  // namespace

void Log::line(std::string_view text) { write(std::string(text)); }
void Log::error(std::string_view text) { write("error: " + std::string(text)); }
const std::vector<std::string>& Log::captured() { return state().lines; }
void Log::clearCaptured() { state().lines.clear(); }
bool Log::contains(std::string_view needle) {
    for (const auto& l : state().lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
void Log::setEcho(bool on) { state().echo = on; }
void Log::setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

}  // namespace hl
