/*
 * Turns a map of typed record entries into checksummed text and back. encode writes a header line,
 * a line for each entry and an end line; parse walks the same layout line by line and leaves
 * through fail at the first fault, so its caller gets either the whole map or an error. The two
 * sides agree through escape and unescape, which keep tabs and newlines in the data from being
 * taken for layout, and through crc32. The checksum table is the one thing kept between calls.
 */
#include "state/record_format.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "frame/text_reader.h"

namespace hl::record_format {
namespace {

constexpr std::string_view kMagic = "heartleap-record";
constexpr std::string_view kEnd = "end";

// The table is built on the first call and reused. The polynomial is in bit-reversed form, which
// is why the loop tests the low bit and shifts right. For i = 128, seven shifts bring c to 1 and
// the eighth gives 0xEDB88320.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::string formatFloat(float v) {
    // Shortest text that reads back to the same float, so a save and load never drifts a value.
    char buf[64];
    // to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
    // terminating zero, hence the string is built up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string shownBytes(std::string_view text) {
    // Reasons quote bits of a damaged file; keep them short and printable.
    std::string shown = escape(text.substr(0, 40));
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// Gives one part more than there are tabs, empty ones included: "a<TAB><TAB>b" gives "a", "" and
// "b". The parts are views into the caller's bytes.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The entries stay empty here; what parse had collected so far is in its own local map and is
// dropped.
ParseResult fail(int line, std::string reason) {
    ParseResult r;
    r.error = ParseError{line, std::move(reason)};
    return r;
}

}  // namespace

// The register starts as all ones and is inverted at the end, so empty input gives 0. The bytes
// are taken as unsigned because each one becomes part of a table index.
uint32_t crc32(std::string_view bytes) {
    const auto& table = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    // With a signed char, bytes from 0x80 up would be negative, pass the test for less than 0x20
    // and be escaped; as unsigned they go through unchanged, which keeps UTF-8 text readable.
    for (unsigned char c : raw) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    // Room for the backslash, the x, two digits and the terminating zero: byte 1
                    // becomes \x01.
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Accepts just the escapes that escape can write, with hex digits in either case, and refuses any
// other letter after a backslash.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // i stands on the x, so both i + 1 and i + 2 must exist: in "\x4", i is 1 and the
                // size 3, so it is refused.
                if (i + 2 >= text.size()) return std::nullopt;
                int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                // Steps over the two digits; the loop's own step then passes the last of them.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The type word on each line is what keeps the variant's alternative: 3.0f is written as "3" and
// would otherwise read back as an int.
std::string encode(const RecordEntries& entries) {
    std::string body = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            body += "int\t" + escape(key) + "\t" + std::to_string(*i) + "\n";
        } else if (const float* f = std::get_if<float>(&value)) {
            body += "float\t" + escape(key) + "\t" + formatFloat(*f) + "\n";
        } else {
            body += "string\t" + escape(key) + "\t" + escape(std::get<std::string>(value)) + "\n";
        }
    }
    char crc[9];
    // The checksum is taken before the end line is added, the same span that parse checks. The
    // padding to 8 digits matters, since parse refuses a shorter field.
    std::snprintf(crc, sizeof crc, "%08x", crc32(body));
    body += std::string(kEnd) + "\t" + std::to_string(entries.size()) + "\t" + crc + "\n";
    return body;
}

std::string ParseError::describe() const {
    if (line <= 0) return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

ParseResult parse(std::string_view bytes) {
    if (bytes.empty()) return fail(0, "the file is empty");

    RecordEntries entries;
    LineCursor cursor(bytes);
    TextLine current;
    int lineNo = 0;
    bool sawEnd = false;
    while (cursor.next(current)) {
        lineNo = current.number;
        // encode closes every line with a newline, so even an otherwise complete end line is
        // refused without one.
        if (!current.ended) return fail(lineNo, "the file ends in the middle of this line, so it was cut short");
        // Every byte counts here (the checksum covers them): no blank or '\r' is trimmed.
        const std::string_view line = current.raw;
        const size_t lineStart = current.offset;

        if (sawEnd) return fail(lineNo, "text after the end line");

        if (lineNo == 1) {
            // Takes one byte more than the magic so that the space is compared too. Once it
            // matches, the line has at least 17 bytes, and the substr for the version below starts
            // within it.
            std::string_view head = line.substr(0, std::min(line.size(), kMagic.size() + 1));
            if (head != std::string(kMagic) + " ") return fail(1, "not a Heartleap record: " + shownBytes(line));
            std::string_view ver = line.substr(kMagic.size() + 1);
            int version = 0;
            if (!ParseWhole(ver, version)) return fail(1, "bad format version " + shownBytes(ver));
            if (version != kVersion)
                return fail(1, "format version " + std::to_string(version) + " (this game reads version " +
                                   std::to_string(kVersion) + ")");
            continue;
        }

        auto parts = splitTabs(line);
        // Tabs inside keys and strings are written as \t, so a real tab is always a separator. The
        // end line has three fields as well and passes the same check.
        if (parts.size() != 3)
            return fail(lineNo, "expected 3 tab-separated fields, found " + std::to_string(parts.size()));
        std::string_view type = parts[0];

        if (type == kEnd) {
            uint64_t count = 0;
            if (!ParseWhole(parts[1], count)) return fail(lineNo, "bad entry count " + shownBytes(parts[1]));
            // The count is compared before the checksum, so a lost entry line is reported as such
            // and not as a bare mismatch.
            if (count != entries.size())
                return fail(lineNo, "the end line counts " + std::to_string(count) +
                                        " entries, the file has " + std::to_string(entries.size()));
            // Exactly as written (8 lower-case digits), so that no changed byte of the end line goes unseen.
            uint32_t stored = 0;
            bool wellFormed = parts[2].size() == 8;
            for (char c : parts[2]) {
                // hexDigit takes both cases, so upper case is turned away here.
                int d = (c >= 'A' && c <= 'F') ? -1 : hexDigit(c);
                if (d < 0) wellFormed = false;
                stored = stored * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
            }
            if (!wellFormed) return fail(lineNo, "bad checksum " + shownBytes(parts[2]));
            if (stored != crc32(bytes.substr(0, lineStart))) return fail(0, "checksum mismatch");
            sawEnd = true;
            continue;
        }

        auto key = unescape(parts[1]);
        if (!key) return fail(lineNo, "bad escape in key " + shownBytes(parts[1]));
        // Compared after unescaping, so "a" and "\x61" count as the same key. Without this check
        // emplace would silently keep the first value.
        if (entries.count(*key)) return fail(lineNo, "key " + shownBytes(*key) + " appears twice");

        RecordValue value;
        if (type == "int") {
            int v = 0;
            if (!ParseWhole(parts[2], v)) return fail(lineNo, "bad int value " + shownBytes(parts[2]));
            value = v;
        } else if (type == "float") {
            float v = 0.0f;
            // nan and inf read back as written; the record's rules judge the value, not its format.
            if (!ParseAnyNumber(parts[2], v)) return fail(lineNo, "bad float value " + shownBytes(parts[2]));
            value = v;
        } else if (type == "string") {
            auto text = unescape(parts[2]);
            if (!text) return fail(lineNo, "bad escape in string value " + shownBytes(parts[2]));
            value = std::move(*text);
        } else {
            return fail(lineNo, "unknown entry type " + shownBytes(type));
        }
        entries.emplace(std::move(*key), std::move(value));
    }
    // Reached when the file stops cleanly between two lines, which the check for an unended line
    // cannot notice.
    if (!sawEnd) return fail(lineNo, "no end line after this line, so the file was cut short");

    ParseResult ok;
    ok.entries = std::move(entries);
    return ok;
}

}  // namespace hl::record_format
