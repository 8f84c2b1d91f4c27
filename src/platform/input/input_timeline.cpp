#include "platform/input/input_timeline.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hl {
namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
}  // namespace

void InputTimeline::add(uint64_t frame, bool press, std::string control) {
    InputStep s{frame, press, std::move(control)};
    auto at = std::upper_bound(steps.begin(), steps.end(), s,
                               [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
    steps.insert(at, std::move(s));
}

InputTimeline InputTimeline::parse(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
    InputTimeline t;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const auto w = words(line);
        uint64_t frame = 0;
        bool ok = w.size() == 3;
        if (ok) {
            auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frame);
            ok = ec == std::errc() && p == w[0].data() + w[0].size() && frame > 0;
        }
        ok = ok && (w[1] == "press" || w[1] == "release");
        if (!ok) {
            errors.push_back(std::string(source) + ":" + std::to_string(lineNo) +
                             ": expected 'FRAME press|release CONTROL' with FRAME from 1, found '" +
                             std::string(line) + "'");
            continue;
        }
        t.add(frame, w[1] == "press", std::string(w[2]));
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "input timeline " + path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = parse(ss.str(), path, errors);
    return true;
}

bool InputTimeline::save(const std::string& path, std::string* error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << format();
    if (!f) {
        if (error) *error = "input timeline " + path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace hl
