#pragma once
// The game's bitmap pixel font. Glyphs are authored as sprites named "glyph_" + the character's code in
// hex ("glyph_41" is 'A') in assets/font/, all of one height, proportional in width, white on transparent so
// a draw can tint them. The same glyphs sit in the sprite atlas, so the renderer can draw text from there
// with layout(); draw() paints into an Image (labels baked at start, the contact sheet, tests).
//
// Text is UTF-8. A character without a glyph shows as '?', one per code point, so Korean strings from the
// game's data come out as visible placeholders rather than garbage or a crash.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/image.h"

namespace hl {

struct TextSize {
    int width = 0, height = 0;
    constexpr bool operator==(const TextSize&) const = default;
};

/// Where one glyph of a laid-out text goes, in pixels at scale 1 from the text's top-left corner.
struct GlyphPlacement {
    std::string sprite;  ///< the glyph's sprite name in the atlas
    int x = 0, y = 0;
};

class Font {
  public:
    static std::string glyphSpriteName(char32_t cp);
    /// The code point a "glyph_XX" name stands for, or 0 when `name` is no glyph name.
    static char32_t glyphCodeOf(std::string_view name);

    /// Adds or replaces a glyph. The first glyph fixes the line's glyph height.
    void addGlyph(char32_t cp, Image img);
    bool hasGlyph(char32_t cp) const { return glyphs_.count(cp) > 0; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    int glyphHeight() const { return glyphHeight_; }
    /// Distance between the tops of two lines, at scale 1.
    int lineHeight() const { return glyphHeight_ + kLineGap; }

    /// Size of `text` drawn at `scale` ('\n' starts a new line; the widest line counts).
    TextSize measure(std::string_view text, int scale = 1) const;
    /// Draws `text` with its top-left corner at (x, y), tinted `color`, each font pixel `scale` pixels big.
    /// With a non-transparent `outline`, each glyph first gets a one-font-pixel outline in that colour
    /// (the outline widens the text by one font pixel on every side; measure() leaves that out).
    void draw(Image& dst, int x, int y, std::string_view text, Rgba color, int scale = 1,
              Rgba outline = kTransparent) const;
    std::vector<GlyphPlacement> layout(std::string_view text) const;

    static constexpr int kSpacing = 1;  ///< empty pixels between two glyphs
    static constexpr int kLineGap = 3;  ///< empty rows between two lines

  private:
    const Image* glyphFor(char32_t cp) const;
    int spaceWidth() const;
    std::map<char32_t, Image> glyphs_;
    int glyphHeight_ = 0;
};

/// Decodes UTF-8, turning every malformed byte into U+FFFD so nothing in the text is skipped silently.
std::u32string decodeUtf8(std::string_view text);

}  // namespace hl
