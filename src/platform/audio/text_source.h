#pragma once
// Shared plumbing of our two small sound formats (effects and songs): lines, whitespace tokens with their
// columns, '#' comments, numbers, and errors that name file, line and column.

#include <string>
#include <string_view>
#include <vector>

namespace hl {

struct SourceError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    /// "file:line:column: message" (the column is left out when unknown).
    std::string text() const;
};

struct Token {
    std::string_view text;
    int column = 1;  ///< 1-based
};

/// The lines of a text, without their line ends.
std::vector<std::string_view> splitLines(std::string_view text);

/// Whitespace-separated tokens of one line, up to a comment: a word that starts with '#'.
std::vector<Token> tokenize(std::string_view line);

/// Strict decimal number (no trailing characters).
bool parseNumber(std::string_view s, float& out);
bool parseWhole(std::string_view s, int& out);

/// Reads a whole file; false (and `error` filled) when it cannot be read.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace hl
