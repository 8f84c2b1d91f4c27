// The one text reader: lines as an editor numbers them, columns in characters, numbers that no locale and no
// nan can bend, text quoted safely, and files read only when they are regular files of a sane size.

#include "frame/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace hl {
namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    LineCursor c(text);
    TextLine l;
    while (c.next(l)) out.push_back(std::to_string(l.number) + (l.ended ? "|" : "!") + std::string(l.text));
    return out;
}

TEST(TextReader, LinesAreNumberedWithoutTheirEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("a\nb\n"), (V{"1|a", "2|b"}));       // a final line end opens no line
    EXPECT_EQ(Lines("a\r\n\nb"), (V{"1|a", "2|", "3!b"}));  // CRLF read as LF; a cut last line is told
    LineCursor c("x\r\ny");
    TextLine l;
    ASSERT_TRUE(c.next(l));
    EXPECT_EQ(l.raw, "x\r");  // the exact bytes stay reachable for formats that checksum them
    ASSERT_TRUE(c.next(l));
    // Offsets count raw bytes from the start of the text: "x", CR and LF fill 0 to 2, so "y" is at
    // 3.
    EXPECT_EQ(l.offset, 3u);
}

TEST(TextReader, WordsAndColumnsCountCharactersNotBytes) {
    // Two spaces put the first word at column 3. Its three characters fill columns 3 to 5, the
    // space is at 6 and "x" at 7; counted in bytes, "x" would be at 9.
    LineCursor c("  \xC3\xA9t\xC3\xA9 x=\"a b\" # note\nk=\"open");
    TextLine l;
    ASSERT_TRUE(c.next(l));
    // The comment option drops "# note", and the quote option keeps "a b" in one word despite its
    // space, with the quote marks left in the text.
    const auto w = SplitWords(l, {.comments = true, .quotes = true});
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].column, 3);
    EXPECT_EQ(w[0].endColumn(), 6);  // "été" is three characters in five bytes
    EXPECT_EQ(w[1].text, "x=\"a b\"");
    EXPECT_EQ(w[1].column, 7);
    ASSERT_TRUE(c.next(l));
    // Starts at 0 so that the 1 checked below can only have been written by the call.
    int unclosed = 0;
    SplitWords(l, {.quotes = true}, &unclosed);
    EXPECT_EQ(unclosed, 1);
    // A column of 0 leaves out the column, and a line of 0 leaves out the line as well.
    EXPECT_EQ(FormatTextError("f.txt", 3, 7, "bad"), "f.txt:3:7: bad");
    EXPECT_EQ(FormatTextError("f.txt", 3, 0, "bad"), "f.txt:3: bad");
    EXPECT_EQ(FormatTextError("f.txt", 0, 0, "bad"), "f.txt: bad");
}

TEST(TextReader, NumbersAreFiniteAndDecimal) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // One leading sign, an exponent and a missing leading zero are accepted. Spaces are refused
    // rather than trimmed, and the whole text must be a number, so "0,5" is not read as 0.
    for (const Case& c : std::initializer_list<Case>{{"0.5", true, 0.5f},
                                                    {"+2", true, 2.0f},
                                                    {"-1e3", true, -1000.0f},
                                                    {".25", true, 0.25f},
                                                    {"0,5", false, 0},
                                                    {"nan", false, 0},
                                                    {"-inf", false, 0},
                                                    {"infinity", false, 0},
                                                    {"1e39", false, 0},  // beyond a float
                                                    {"+-1", false, 0},
                                                    {" 1", false, 0},
                                                    {"1 ", false, 0},
                                                    {"0x10", false, 0},
                                                    {"", false, 0}}) {
        // No row of the table holds -7, so finding it afterwards proves that a refused text wrote
        // nothing.
        float v = -7;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -7.0f) << c.text << ": a refused number leaves the value alone";
    }
    float any = 0;
    // The looser reader takes the "nan" that ParseNumber refuses in the table above.
    EXPECT_TRUE(ParseAnyNumber("nan", any));
    EXPECT_TRUE(std::isnan(any));
    int i = 0;
    // One more than the largest 32-bit int, so it must be refused rather than wrapped.
    EXPECT_FALSE(ParseWhole("2147483648", i));
    EXPECT_FALSE(ParseWhole("1.0", i));
    uint64_t u = 0;
    // A minus sign is refused for an unsigned target instead of wrapping to a huge value; the next
    // two lines test the largest 64-bit value and one past it.
    EXPECT_FALSE(ParseWhole("-1", u));
    EXPECT_TRUE(ParseWhole("18446744073709551615", u));
    EXPECT_FALSE(ParseWhole("18446744073709551616", u));
}

TEST(TextReader, QuotedTextNeverEchoesControlBytes) {
    // The length is given because a view made from the bare literal would stop at the zero byte
    // and hold only "a".
    EXPECT_EQ(Quoted(std::string_view("a\0b", 3)), "'a\\x00b'");
    EXPECT_EQ(Shown("\x1b[2J\t"), "\\x1b[2J\\x09");
    EXPECT_EQ(Shown("caf\xC3\xA9"), "caf\xC3\xA9");   // whole UTF-8 characters pass
    EXPECT_EQ(Shown("caf\xC3"), "caf\\xc3");          // a cut one does not
    // The limit counts the text kept, not the dots: five characters stay and "..." is added after
    // them.
    EXPECT_EQ(Shown(std::string(100, 'x'), 5), "xxxxx...");
}

TEST(TextReader, OnlyRegularFilesOfASaneSizeAreRead) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "hl_text_reader";
    // Does not fail if the folder is left from an earlier run, and the streams below overwrite the
    // old files.
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "small.txt") << "hello\n"; }
    { std::ofstream(dir / "big.txt") << std::string(2000, 'x'); }
    std::string text, error;
    ASSERT_TRUE(ReadTextFile(dir / "small.txt", text, error)) << error;
    EXPECT_EQ(text, "hello\n");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // Each row fails for a different reason. The 2000-byte file exceeds the limit of 1000 passed
    // below, and /dev/zero never ends, so it has to be refused by its kind and not by reading it
    // through.
    for (const Case& c : std::initializer_list<Case>{{dir / "big.txt", "is larger than 1000 bytes"},
                                                    {dir, "is a folder"},
                                                    {"/dev/zero", "is not a regular file"},
                                                    {dir / "none.txt", "cannot be read"}}) {
        // Set again for each row, so the last check shows that a failed read leaves the caller's
        // text as it was.
        text = "kept";
        error.clear();
        EXPECT_FALSE(ReadTextFile(c.path, text, error, "the replay", 1000)) << c.path;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix:
        // path, the caller's name for the file, then the reason. Anything after that may vary.
        EXPECT_EQ(error.rfind(c.path.string() + ": the replay " + c.reason, 0), 0u) << error;
        EXPECT_EQ(text, "kept");
    }
}

}  // namespace
}  // namespace hl
