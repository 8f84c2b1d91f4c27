/*
 * Turns the bytes of a text file into lines, words and numbers, and words the messages that tell
 * where one of them is wrong. ReadTextFile gives the whole text, LineCursor walks its lines,
 * SplitWords cuts a line up, and the Parse functions read a single word. Lines and words are views
 * into the caller's text, so that text has to outlive them. The parsers answer only true or false;
 * position and message come together in FormatTextError.
 */
#include "frame/text_reader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace hl {

std::string FormatTextError(std::string_view file, int line, int column, std::string_view message) {
    std::string s(file);
    if (line > 0) {
        s += ":" + std::to_string(line);
        if (column > 0) s += ":" + std::to_string(column);
    }
    s += ": ";
    s += message;
    return s;
}

std::string TextError::text() const {
    return FormatTextError(file, line, column, message);
}

// Counts the bytes before `offset` that do not continue a UTF-8 sequence (continuation bytes are
// 10xxxxxx). In "é=" the '=' is at byte 2, but only the first byte of é counts, so its column is
// 2. An offset past the end gives the column after the last character.
int CharacterColumn(std::string_view line, std::size_t offset) {
    int col = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    return col;
}

bool LineCursor::next(TextLine& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t nl = text_.find('\n', pos_);
    const std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
    line.raw = text_.substr(pos_, end - pos_);
    line.text = line.raw;
    // Only one '\r' is dropped, and `raw` keeps it.
    if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
    line.offset = pos_;
    line.ended = nl != std::string_view::npos;
    line.number = ++number_;
    // For "a\nb\n" the position goes 0, 2, 4; 4 is the size, so the third call returns false
    // instead of giving an empty line.
    pos_ = line.ended ? end + 1 : text_.size();
    return true;
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<Word> SplitWords(const TextLine& line, WordRules rules, int* unclosedQuote) {
    std::vector<Word> out;
    if (unclosedQuote) *unclosedQuote = 0;
    const std::string_view s = line.text;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i])) ++i;
        // The end is tested again because blanks at the end of the line may have used it up;
        // without this an empty word would be added.
        if (i >= s.size() || (rules.comments && s[i] == '#')) break;
        const std::size_t start = i;
        bool quoted = false;
        // A quote may open in the middle of a word, and the quote characters stay in the word's
        // text. An unclosed one takes in the rest of the line.
        while (i < s.size() && (quoted || !blank(s[i]))) {
            if (rules.quotes && s[i] == '"') quoted = !quoted;
            ++i;
        }
        // Reports where the word starts, not where the quote mark stands.
        if (quoted && unclosedQuote && *unclosedQuote == 0) *unclosedQuote = line.column(start);
        out.push_back({s.substr(start, i - start), line.column(start)});
    }
    return out;
}

namespace {

// Shared body of the number parsers. `out` is written only on success, so a caller's default
// survives a refused text.
template <class T>
bool fromChars(std::string_view s, T& out, bool finiteOnly = true) {
    // std::from_chars takes a leading '-' but no '+', so the plus is cut off first.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;  // "+-1" is no number
    }
    if (s.empty()) return false;
    T v{};
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed: "12px" parses without an error but stops at the 'p', while a value
    // too large for the type is reported through `ec`.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // std::from_chars reads "nan" and "inf" as valid floating-point values, so they have to be
    // refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (finiteOnly && !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // C0 and C1 could only begin overlong forms, and lead bytes above F4 lie past the last Unicode
    // code point. The size test keeps the loop below inside the text.
    if (n == 0 || b == 0xC0 || b == 0xC1 || b > 0xF4 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

bool ParseNumber(std::string_view s, float& out) {
    return fromChars(s, out);
}
bool ParseNumber(std::string_view s, double& out) {
    return fromChars(s, out);
}
bool ParseAnyNumber(std::string_view s, float& out) {
    // Lets nan and inf through; a number too large for a float, such as 1e99, is still refused.
    return fromChars(s, out, false);
}
bool ParseWhole(std::string_view s, int& out) {
    return fromChars(s, out);
}
bool ParseWhole(std::string_view s, int64_t& out) {
    return fromChars(s, out);
}
bool ParseWhole(std::string_view s, uint64_t& out) {
    return fromChars(s, out);
}

std::string Shown(std::string_view s, std::size_t limit) {
    std::string out;
    std::size_t chars = 0, i = 0;
    while (i < s.size()) {
        // Tested only while text is left, so a text of exactly `limit` characters gets no "...".
        // An escape such as \x1b counts as one character.
        if (chars == limit) return out + "...";
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s, i);
        if (n == 0 || b < 0x20 || b == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            out += buf;
            // Steps over one byte only, so a valid character right after a broken byte is still
            // shown as itself.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
        ++chars;
    }
    return out;
}

std::string Quoted(std::string_view s, std::size_t limit) {
    return "'" + Shown(s, limit) + "'";
}

// On failure `error` is set and `out` keeps its old content.
bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& error, std::string_view what,
                  std::size_t maxBytes) {
    namespace fs = std::filesystem;
    const std::string name = path.string() + ": " + std::string(what);
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = name + " cannot be read (" + (ec ? ec.message() : std::string("no such file")) + ")";
        return false;
    }
    if (fs::is_directory(st)) {
        error = name + " is a folder, not a file";
        return false;
    }
    // Checked before opening, because opening a pipe can block until something writes to it.
    if (!fs::is_regular_file(st)) {
        error = name + " is not a regular file (a device or a pipe has no end to read to)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = name + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    // Read in pieces and stop past the cap, so a file that grows while it is read cannot run memory out.
    std::string text;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and fails the stream, yet its bytes count, so
        // gcount() is appended before the loop tests the stream again.
        text.append(buf, std::size_t(in.gcount()));
        if (text.size() > maxBytes) {
            error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) {
        error = name + " cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace hl
