#pragma once
// The text form of the saved record. One entry a line, sorted by key so that two saves of the same values are
// byte-identical:
//
//   heartleap-record 1
//   int<TAB>ArcadeLocalCurrentWorld<TAB>1
//   float<TAB>ArcadeLocalTotalTime<TAB>12.5
//   string<TAB>some key<TAB>some text
//   end<TAB>3<TAB>1c291ca3
//
// The end line carries the entry count and a CRC-32 (hex) of every byte before it, so a file cut short by a
// crash or a full disk, or damaged later, is recognised instead of being read as a smaller record. Keys and
// strings may hold any bytes: backslash and control bytes are written as \\, \t, \n, \r or \xHH.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hl {

using RecordValue = std::variant<int, float, std::string>;
using RecordEntries = std::map<std::string, RecordValue, std::less<>>;

namespace record_format {

inline constexpr int kVersion = 1;

/// The whole file for these entries, ending in a newline.
std::string encode(const RecordEntries& entries);

struct ParseError {
    int line = 0;  // 1-based; 0 when the fault is not on one line (a checksum over the whole file)
    std::string reason;
    /// "line 4: ..." or the bare reason.
    std::string describe() const;
};

struct ParseResult {
    RecordEntries entries;
    std::optional<ParseError> error;  // set when the file must not be trusted; entries are then empty
};

ParseResult parse(std::string_view bytes);

/// CRC-32 (IEEE, as zlib computes it).
uint32_t crc32(std::string_view bytes);

std::string escape(std::string_view raw);
/// The raw bytes, or nothing when the text holds a bad escape.
std::optional<std::string> unescape(std::string_view text);

}  // namespace record_format
}  // namespace hl
