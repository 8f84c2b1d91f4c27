/*
 * Turns UTF-8 text into placed glyph images and paints them, tinted, scaled and optionally
 * outlined. Text is decoded to code points, and layout gives each visible one a sprite name and an
 * unscaled position. draw turns those names back into glyphs and applies the scale itself, while
 * measure walks the text separately, so spacing rules must be changed in both. Glyphs have to be
 * added before text is laid out, because line and space sizes depend on them.
 */
#include "platform/art/font.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace hl {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length; 0 marks a byte that cannot start a
        // character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The length check comes first, so a sequence cut off at the end of the text is never read
        // past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Bad input yields one replacement character and moves on by a single byte, so a valid
            // character right after it is still found.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Uppercase hex with at least two digits, so 'A' becomes glyph_41. glyphCodeOf is the inverse, and
// the two must change together.
std::string Font::glyphSpriteName(char32_t cp) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "glyph_%02X", static_cast<unsigned>(cp));
    return buf;
}

char32_t Font::glyphCodeOf(std::string_view name) {
    constexpr std::string_view prefix = "glyph_";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    unsigned v = 0;
    const char* b = name.data() + prefix.size();
    auto [p, ec] = std::from_chars(b, name.data() + name.size(), v, 16);
    // Rejects trailing characters, zero and values above the Unicode range. Zero can serve as "not
    // a glyph name" because it is never a valid result.
    if (ec != std::errc() || p != name.data() + name.size() || v == 0 || v > 0x10FFFF) return 0;
    return static_cast<char32_t>(v);
}

void Font::addGlyph(char32_t cp, Image img) {
    // The first glyph added sets the height for the font; later ones do not change it.
    if (glyphs_.empty()) glyphHeight_ = img.height();
    glyphs_[cp] = std::move(img);
}

const Image* Font::glyphFor(char32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    // An unknown character falls back to '?'; without that glyph either, the caller gets null.
    it = glyphs_.find(U'?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

int Font::spaceWidth() const {
    auto it = glyphs_.find(U' ');
    return it != glyphs_.end() ? it->second.width() : std::max(glyphHeight_ / 2, 2);
}

std::vector<GlyphPlacement> Font::layout(std::string_view text) const {
    std::vector<GlyphPlacement> out;
    int x = 0, y = 0;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            x = 0;
            y += lineHeight();
            continue;
        }
        if (cp == U' ') {
            x += spaceWidth() + kSpacing;
            continue;
        }
        const Image* g = glyphFor(cp);
        if (!g) continue;
        // Names the glyph that is really shown, so a missing character is placed as '?' and draw
        // can find it by name.
        const char32_t shown = glyphs_.count(cp) ? cp : U'?';
        out.push_back({glyphSpriteName(shown), x, y});
        x += g->width() + kSpacing;
    }
    return out;
}

TextSize Font::measure(std::string_view text, int scale) const {
    scale = std::max(scale, 1);
    int lines = 1, x = 0, widest = 0;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            widest = std::max(widest, x > 0 ? x - kSpacing : 0);
            x = 0;
            ++lines;
            continue;
        }
        const Image* g = cp == U' ' ? nullptr : glyphFor(cp);
        x += (g ? g->width() : spaceWidth()) + kSpacing;
    }
    // The last line has no newline to close it, so it is counted here. The spacing after the final
    // glyph is taken off, as for the other lines.
    widest = std::max(widest, x > 0 ? x - kSpacing : 0);
    if (text.empty()) return {0, 0};
    return {widest * scale, (lines * lineHeight() - kLineGap) * scale};
}

void Font::draw(Image& dst, int x, int y, std::string_view text, Rgba color, int scale, Rgba outline) const {
    scale = std::max(scale, 1);
    const auto placements = layout(text);
    auto paint = [&](const Image& g, int gx, int gy, Rgba tint) {
        for (int j = 0; j < g.height(); ++j)
            for (int i = 0; i < g.width(); ++i) {
                const Rgba p = g.at(i, j);
                if (p.a == 0) continue;
                // Multiplies by the tint: a white pixel takes the tint colour, a black one stays
                // black. The product is computed in int, so it does not overflow eight bits.
                const Rgba c{static_cast<std::uint8_t>(p.r * tint.r / 255),
                             static_cast<std::uint8_t>(p.g * tint.g / 255),
                             static_cast<std::uint8_t>(p.b * tint.b / 255),
                             static_cast<std::uint8_t>(p.a * tint.a / 255)};
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) dst.blend(gx + i * scale + sx, gy + j * scale + sy, c);
            }
    };
    auto glyphOf = [&](const GlyphPlacement& p) { return glyphFor(glyphCodeOf(p.sprite)); };
    if (outline.a > 0) {
        const Rgba solid{outline.r, outline.g, outline.b, outline.a};
        // The outlines form a separate first pass; otherwise the outline of one letter could cover
        // the edge of the letter before it.
        for (const auto& p : placements)
            if (const Image* g = glyphOf(p)) {
                // A white copy of the glyph's shape gives the outline one flat colour, whatever
                // shades the glyph has.
                Image mask(g->width(), g->height());
                for (int j = 0; j < g->height(); ++j)
                    for (int i = 0; i < g->width(); ++i)
                        if (g->at(i, j).a) mask.set(i, j, {255, 255, 255, 255});
                // Paints the mask at the eight neighbouring offsets, each multiplied by scale, so
                // the outline is one glyph pixel thick at any size.
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox)
                        if (ox || oy) paint(mask, x + (p.x + ox) * scale, y + (p.y + oy) * scale, solid);
            }
    }
    for (const auto& p : placements)
        if (const Image* g = glyphOf(p)) paint(*g, x + p.x * scale, y + p.y * scale, color);
}

}  // namespace hl
