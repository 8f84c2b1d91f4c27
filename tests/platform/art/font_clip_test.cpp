/*
 * Measures and draws text with a tiny hand-made font, then steps hand-filled clips through time.
 * The font tests hold measure, draw and layout to the same geometry, so a change to spacing or
 * scaling in one of them shows up against the others. The clip tests set frames, fps and mode
 * directly and ask which frame and which events belong to a moment. One test loads the shipped
 * assets to check the real font's coverage.
 */
#include <gtest/gtest.h>

#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/art/font.h"
#include "platform/art/sprites.h"

namespace hl {
namespace {

// A two-glyph font: 'I' one pixel wide, 'W' three wide, both 2 tall.
Font tinyFont() {
    Font f;
    Image i(1, 2, {255, 255, 255, 255});
    Image w(3, 2, {255, 255, 255, 255});
    f.addGlyph(U'I', i);
    f.addGlyph(U'W', w);
    // Stands in for characters without a glyph; its width of 2 is what the Korean and broken-byte
    // cases measure.
    f.addGlyph(U'?', Image(2, 2, {255, 255, 255, 255}));
    return f;
}

TEST(Font, MeasuresWidthsSpacingLinesAndScale) {
    const Font f = tinyFont();
    struct Case {
        const char* text;
        int scale;
        TextSize size;
    };
    const int lh = f.lineHeight();  // 2 + line gap
    // Spacing lies between glyphs, not after the last, and it scales with them. The line gap
    // likewise counts only between lines, so "W\nI" is one line height plus 2 tall. Empty text has
    // no height at all.
    for (const Case& c : std::vector<Case>{
             {"", 1, {0, 0}},
             {"I", 1, {1, 2}},
             {"IW", 1, {1 + Font::kSpacing + 3, 2}},
             {"IW", 3, {(1 + Font::kSpacing + 3) * 3, 6}},
             {"W\nI", 1, {3, lh + 2}},
             {"\xed\x95\x9c", 1, {2, 2}},                // a Korean syllable shows as one '?'
             {"I\xff", 1, {1 + Font::kSpacing + 2, 2}},  // a broken byte too
         })
        EXPECT_EQ(f.measure(c.text, c.scale), c.size) << c.text;
}

TEST(Font, DrawPaintsExactlyTheMeasuredBox) {
    const Font f = tinyFont();
    Image img(20, 10);
    f.draw(img, 2, 3, "WI", {255, 0, 0, 255}, 2);
    const TextSize s = f.measure("WI", 2);
    // The bounds start outside the 20 by 10 image, so the first painted pixel sets all four.
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).a) {
                EXPECT_EQ(img.at(x, y), (Rgba{255, 0, 0, 255}));
                minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x),
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 2);
    EXPECT_EQ(minY, 3);
    EXPECT_EQ(maxX - minX + 1, s.width);
    EXPECT_EQ(maxY - minY + 1, s.height);
    const auto placed = f.layout("WI");
    ASSERT_EQ(placed.size(), 2u);
    // 49 is the hexadecimal code point of 'I'. layout takes no scale here, so x is in unscaled
    // font pixels: W's 3 plus the spacing.
    EXPECT_EQ(placed[1].sprite, "glyph_49");
    EXPECT_EQ(placed[1].x, 3 + Font::kSpacing);
}

TEST(Font, ShippedFontHasEveryCharacterTheGameWrites) {
    Log::setEcho(false);
    static const ArtLibrary lib = ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    const std::string needed =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,:!?-+/()'\"%x_ ";
    // Casting one char to a code point works because the list is plain ASCII; a character outside
    // it would be split into bytes.
    for (char ch : needed) EXPECT_TRUE(lib.font().hasGlyph(static_cast<char32_t>(ch))) << ch;
    EXPECT_EQ(lib.font().glyphHeight(), 9);
    EXPECT_GT(lib.font().measure("YOU RECEIVED LIFE +3").width, lib.font().measure("3UP").width);
}

TEST(Clip, FrameTimingForEachLoopMode) {
    Clip c;
    // The values differ from their positions, so the test shows that frameAt returns an index into
    // frames: 3, not 13.
    c.frames = {10, 11, 12, 13};
    c.fps = 10;
    struct Case {
        LoopMode mode;
        float t;
        int frame;
    };
    // At 10 fps a frame lasts 0.1 s, and the later times fall mid-frame, away from rounding at the
    // edges. Ping-pong runs 0 1 2 3 2 1, so 0.45 s is step 4, frame 2, and 0.65 s is step 6, back
    // at 0. A time before the start gives frame 0 and is not wrapped, which would give 2.
    for (const Case& k : std::vector<Case>{{LoopMode::Loop, 0.0f, 0},
                                           {LoopMode::Loop, 0.35f, 3},
                                           {LoopMode::Loop, 0.45f, 0},
                                           {LoopMode::Once, 0.35f, 3},
                                           {LoopMode::Once, 9.0f, 3},
                                           {LoopMode::PingPong, 0.45f, 2},
                                           {LoopMode::PingPong, 0.55f, 1},
                                           {LoopMode::PingPong, 0.65f, 0},
                                           {LoopMode::Loop, -1.0f, 0}}) {
        c.mode = k.mode;
        EXPECT_EQ(c.frameAt(k.t), k.frame) << int(k.mode) << " at " << k.t;
    }
    c.mode = LoopMode::Once;
    EXPECT_FALSE(c.finishedAt(0.35f));
    EXPECT_TRUE(c.finishedAt(0.4f));
    c.mode = LoopMode::PingPong;
    // One ping-pong cycle has six steps, since the end frames are not shown twice: 6 / 10 fps =
    // 0.6 s.
    EXPECT_NEAR(c.duration(), 0.6f, 1e-6f);
}

TEST(Clip, EventsFireOnTheirFrameEveryLoop) {
    Clip c;
    c.frames = {0, 1, 2, 3};
    c.fps = 10;
    c.events = {{1, "step"}, {3, "step"}};
    // Frame 1 starts at 0.1 s, so this window ends before its event and the next one contains it.
    EXPECT_EQ(c.eventsBetween(0, 0.05f), std::vector<std::string>{});
    EXPECT_EQ(c.eventsBetween(0.05f, 0.15f), std::vector<std::string>{"step"});
    EXPECT_EQ(c.eventsBetween(0, 0.8f).size(), 4u);  // two loops
    c.mode = LoopMode::Once;
    EXPECT_EQ(c.eventsBetween(0, 5.0f).size(), 2u);  // a once-clip stops firing
}

}  // namespace
}  // namespace hl
