/*
 * Reads a text file and cuts it into lines, words and numbers, keeping the column of each word so
 * that errors can point at it. The lines and words are views into the text passed in, so that text
 * must outlive them. The functions share no state.
 */
#include "platform/audio/text_source.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hl {

std::string SourceError::text() const {
    // A line of 0 or less means the error concerns the whole file, and any column is then ignored.
    // Otherwise the place reads like file:12:5.
    if (line <= 0) return file + ": " + message;
    std::string s = file + ":" + std::to_string(line);
    if (column > 0) s += ":" + std::to_string(column);
    return s + ": " + message;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        // Empty text still gives one empty line. "a\n\n" gives two, "a" and an empty one.
        if (end == text.size()) {
            if (!l.empty() || lines.empty()) lines.push_back(l);  // a final line end opens no new line
            break;
        }
        lines.push_back(l);
        start = end + 1;
    }
    return lines;
}

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A comment starts with '#' at the start of a word, so that sharps (g#5) stay notes.
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Columns count from 1, so a word at index 4 has column 5.
        tokens.push_back({line.substr(i, j - i), int(i) + 1});
        i = j;
    }
    return tokens;
}

bool parseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole word: "12x" stops at the x and is refused. out changes only
    // on success.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool parseWhole(std::string_view s, int& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Refuses "1.5", where parsing stops at the point, and values too large for an int.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
    // Binary mode leaves line ends as they are in the file; splitLines drops the '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace hl
