#pragma once
// The one reader under every text file of the game: levels, the saved record, input timelines, pixel art,
// songs and sound effects. A format then costs its grammar only: lines come from a LineCursor with their
// numbers, words come with their columns, numbers are read without the locale, and every problem is told in
// one form, "file:line:column: message", that editors and --check-levels jump to.
//
// Columns count characters, not bytes (a UTF-8 sequence is one), so a column matches what an editor shows.
// Text quoted back in a message goes through shown(), so a NUL or a control byte never reaches a terminal raw.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

/// "file:line:column: message". A column of 0 is left out, and a line of 0 too ("file: message"): a fault
/// of the whole file, or one where the column is not known.
std::string FormatTextError(std::string_view file, int line, int column, std::string_view message);

/// One problem in a text file; line and column count from 1 (0: not known).
struct TextError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    /// FormatTextError of its parts.
    std::string text() const;
};

/// Column (from 1, in characters) of the byte at `offset` of `line`.
int CharacterColumn(std::string_view line, std::size_t offset);

/// One line of a text.
struct TextLine {
    std::string_view raw;   ///< every byte up to the line end ('\n' left out)
    std::string_view text;  ///< raw without a final '\r'
    int number = 0;         ///< from 1
    std::size_t offset = 0; ///< of the line's first byte in the whole text
    bool ended = false;     ///< a '\n' follows: false only for a last line cut short

    /// Column of the byte at `offset` of `text`.
    int column(std::size_t byteOffset) const { return CharacterColumn(text, byteOffset); }
    /// Column of `part`, a view into `text`.
    int column(std::string_view part) const { return column(std::size_t(part.data() - text.data())); }
};

/// Walks the lines of a text. A line end at the very end opens no further line, so "a\nb\n" has two lines.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    /// The next line; false after the last.
    bool next(TextLine& line);
    /// Number of the last line given (0 before the first).
    int lineNumber() const { return number_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

/// Blanks (space, tab, '\r') cut from both ends.
std::string_view Trim(std::string_view s);

/// A word of a line, with its column.
struct Word {
    std::string_view text;
    int column = 1;
    /// The column just after the word.
    int endColumn() const { return column + CharacterColumn(text, text.size()) - 1; }
};

struct WordRules {
    /// A '#' at the start of a word begins a comment to the end of the line (so a sharp, g#5, stays a word).
    bool comments = true;
    /// A double-quoted stretch keeps its blanks: name="two words" is one word.
    bool quotes = false;
};

/// The words of a line, split at blanks. With quotes, `unclosedQuote` (when given) receives the column of
/// a word whose quote is not closed on the line, else 0.
std::vector<Word> SplitWords(const TextLine& line, WordRules rules = {}, int* unclosedQuote = nullptr);

/// Numbers as data files write them, read the same whatever the locale: decimal, an optional sign (a '+'
/// too), the whole text and nothing more. A number that is not finite (nan, inf, or too large for the type)
/// is refused, so a range check after it can never be fooled.
bool ParseNumber(std::string_view s, float& out);
bool ParseNumber(std::string_view s, double& out);
/// The same, also taking "nan" and "inf": for a format that must read back every value it wrote (the
/// saved record), whose rules then judge the value.
bool ParseAnyNumber(std::string_view s, float& out);
bool ParseWhole(std::string_view s, int& out);
bool ParseWhole(std::string_view s, int64_t& out);
bool ParseWhole(std::string_view s, uint64_t& out);

/// `s` as a message may quote it: control bytes, NUL and broken UTF-8 written as \xHH, long text cut with
/// "..." after `limit` characters.
std::string Shown(std::string_view s, std::size_t limit = 60);
/// Shown(s) in single quotes.
std::string Quoted(std::string_view s, std::size_t limit = 60);

/// The size above which a text file is refused unless its reader says otherwise.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t(4) << 20;

/// Reads a whole text file. Refuses, with a reason naming the file, what cannot be opened, what is not a
/// regular file (a folder, a device such as /dev/zero, a pipe) and a file larger than `maxBytes`.
/// `what` names the kind of file in the reason ("the level file", "input timeline").
bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& error,
                  std::string_view what = "the file", std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace hl
