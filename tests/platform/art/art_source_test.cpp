/*
 * Feeds small sheets of text to the art parser and compares the sprites, clips and errors that
 * come back. The parser returns whatever it could read and appends its complaints to a vector the
 * caller owns, so a test can look at both results of one call. One test walks a good sheet, a
 * table pairs faulty sheets with the position and wording of their first error, and the rest cover
 * multi-byte characters, random bytes and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/art/art_source.h"

namespace hl {
namespace {

// Fixes the source name to "t.txt", which the error table expects at the front of each error text.
ArtSource parse(const std::string& text, std::vector<ParseError>& errors) {
    return parseArtSource(text, "t.txt", errors);
}

TEST(ArtSource, ParsesPaletteSpritesFramesPivotAndClips) {
    // The last separator is "\r\n", so a line holding just a carriage return must end a frame as a
    // blank line does; taken as a pixel row it would raise an error.
    const std::string text =
        "# a comment\n"
        "palette p\n"
        "K 102030\n"
        "W ffffff80\n"
        "\n"
        "sprite hero palette=p pivot=bottom fps=12 mode=pingpong events=1:step\n"
        "frame\n"
        "K.W\n"
        ".K.\n"
        "\n"
        "frame\n"
        "WWW\n"
        "...\n"
        "\r\n"
        "clip hero_twice fps=5 mode=once frames=hero.1-0,hero events=2:end\n";
    std::vector<ParseError> errors;
    const ArtSource src = parse(text, errors);
    // Stops here on failure, before sprites[0] is indexed. The streamed errors[0] is evaluated
    // only when the assertion fails, so an empty vector is not read.
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    ASSERT_EQ(src.sprites.size(), 1u);
    const SpriteDef& s = src.sprites[0];
    EXPECT_EQ(s.name, "hero");
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[0].width(), 3);
    // Six hex digits give full alpha, 255; the eight digits of W carry their own alpha in the last
    // pair, 80.
    EXPECT_EQ(s.frames[0].at(0, 0), (Rgba{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(s.frames[0].at(2, 0), (Rgba{255, 255, 255, 0x80}));
    EXPECT_EQ(s.frames[0].at(1, 0), kTransparent);
    // Bottom centre of a 3-pixel-wide frame: x is 3 / 2 = 1.5 and y is 0.
    EXPECT_EQ(s.pivot, (Vec2{1.5f, 0}));
    // The sprite line makes a clip named after the sprite, and it comes ahead of the clip written
    // later in the text.
    ASSERT_EQ(src.clips.size(), 2u);
    EXPECT_EQ(src.clips[0].name, "hero");  // the sprite's own clip
    EXPECT_EQ(src.clips[0].mode, LoopMode::PingPong);
    EXPECT_EQ(src.clips[0].events, (std::vector<ClipEvent>{{1, "step"}}));
    const ClipDef& c = src.clips[1];
    // "hero.1-0" counts down and gives frames 1 and 0, and a bare "hero" adds just frame 0, not
    // both frames of the sprite: three entries in all.
    ASSERT_EQ(c.frames.size(), 3u);
    EXPECT_EQ(c.frames[0].frame, 1);
    EXPECT_EQ(c.frames[1].frame, 0);
    EXPECT_EQ(c.frames[2].frame, 0);
    EXPECT_EQ(c.mode, LoopMode::Once);
}

// Lines and columns count from 1; message needs to be only a part of the reported text.
struct BadCase {
    const char* what;
    std::string text;
    int line, column;
    const char* message;
};

TEST(ArtSource, ErrorsNameFileLineAndColumnAndSkipOnlyTheFaultySprite) {
    const std::string head = "palette p\nK 000000\n\n";  // lines 1-3
    // A bad value is reported at the value, not its key: in "sprite a palette=q" the q stands at
    // column 18. A short row is reported at its first missing pixel, so KK under KKK gives column
    // 3. A fault of a whole line or frame gives column 1.
    const std::vector<BadCase> cases = {
        {"unknown character", head + "sprite a palette=p\nframe\nKK\nKx\n", 7, 2,
         "'x' is not in the sprite's palette"},
        {"ragged row", head + "sprite a palette=p\nframe\nKKK\nKK\n", 7, 3,
         "row is 2 pixels wide, the frame is 3"},
        {"frame of other height", head + "sprite a palette=p\nframe\nK\nK\n\nframe\nK\n", 10, 1,
         "1 rows tall, frame 0 is 2"},
        {"unknown palette", head + "sprite a palette=q\nframe\nK\n", 4, 18, "unknown palette 'q'"},
        {"bad colour", "palette p\nK 000000\nJ 12345g\n", 3, 3, "bad colour '12345g'"},
        {"dot redefined", "palette p\nK 000000\n. 000000\n", 3, 1, "'.' is always transparent"},
        {"bad fps", head + "sprite a palette=p fps=0\nframe\nK\n", 4, 24, "bad fps '0'"},
        {"bad mode", head + "clip c mode=bounce frames=a\n", 4, 13, "bad mode 'bounce'"},
        {"bad frame ref", head + "clip c frames=a.x\n", 4, 15, "bad frame 'a.x'"},
        {"bad event", head + "clip c frames=a events=one:x\n", 4, 24, "bad event 'one:x'"},
        {"clip without frames", head + "clip c fps=3\n", 4, 1, "needs frames="},
        {"frame outside sprite", head + "frame\nK\n", 4, 1, "`frame` outside a sprite"},
        {"unknown directive", head + "sprit a\n", 4, 1, "unknown directive 'sprit'"},
        {"no frames", head + "sprite a palette=p\n\nsprite b palette=p\nframe\nK\n", 4, 8,
         "sprite 'a' has no frames"},
        {"empty frame", head + "sprite a palette=p\nframe\n\n", 5, 1, "frame has no rows"},
        {"bad pivot", head + "sprite a palette=p pivot=1;2\nframe\nK\n", 4, 26, "bad pivot '1;2'"},
    };
    for (const BadCase& c : cases) {
        std::vector<ParseError> errors;
        // The leading newline closes a frame the faulty text may have left open. The added sprite
        // uses palette p, so a bad colour line must not take the rest of its palette with it.
        const ArtSource src = parse(c.text + "\nsprite ok palette=p\nframe\nK\n", errors);
        ASSERT_FALSE(errors.empty()) << c.what;
        // Only the first error is compared; a faulty text may raise more after it.
        const ParseError& e = errors[0];
        EXPECT_EQ(e.where.line, c.line) << c.what << ": " << e.text();
        EXPECT_EQ(e.where.column, c.column) << c.what << ": " << e.text();
        EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.text();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(
            e.text().rfind("t.txt:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0), 0u);
        // The good sprite after the bad one still parses.
        ASSERT_FALSE(src.sprites.empty()) << c.what;
        EXPECT_EQ(src.sprites.back().name, "ok") << c.what;
    }
}

TEST(ArtSource, UtfEightInTheMiddleIsReportedAtItsCharacterColumn) {
    std::vector<ParseError> errors;
    // The two bytes c3 a9 are one character and must give one error, not one per byte. The K after
    // \xa9 also ends the hex escape; a digit or a letter from a to f there would be read as part
    // of it.
    parse("palette p\nK 000000\nsprite a palette=p\nframe\nK\xc3\xa9K\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].where.column, 2);
}

TEST(ArtSource, RandomBytesNeverCrashTheParser) {
    // A fixed seed gives the same 300 texts on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    const std::string alphabet =
        "palette sprite frame clip =.,:-#\n\r\t KWx09abcfps mode loop events pivot \xc3\xff";
    for (int round = 0; round < 300; ++round) {
        // Leaves a frame open, so the random bytes are first read as pixel rows.
        std::string text = "palette p\nK 000000\nsprite s palette=p fps=4\nframe\n";
        const int n = static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
        std::vector<ParseError> errors;
        const ArtSource src = parseArtSource(text, "fuzz.txt", errors);
        // Whatever the parser accepts must keep its rule that the frames of one sprite share a
        // width. The inner loop does not run for a sprite without frames, so frames[0] exists when
        // it is read.
        for (const auto& s : src.sprites)
            for (const auto& f : s.frames) EXPECT_EQ(f.width(), s.frames[0].width());
    }
}

TEST(ArtSource, UnreadableFileIsOneError) {
    std::vector<ParseError> errors;
    parseArtFile("/nonexistent/sprites.txt", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text().find("/nonexistent/sprites.txt"), std::string::npos);
}

}  // namespace
}  // namespace hl
