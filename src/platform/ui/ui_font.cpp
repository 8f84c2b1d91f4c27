/*
 * Caches one font made from the sprite library's glyph sprites and rebuilds it in place when the
 * library's version differs from the one last used.
 */
#include "platform/ui/ui_font.h"

#include "platform/render/sprite_library.h"

namespace hl {

const Font& uiFont() {
    static Font font;
    static uint64_t builtFor = ~uint64_t(0);
    if (builtFor != SpriteLibrary::version()) {
        builtFor = SpriteLibrary::version();
        font = Font();
        const Sprites& lib = SpriteLibrary::current();
        for (const Sprite& s : lib.all())
            if (char32_t cp = Font::glyphCodeOf(s.name)) font.addGlyph(cp, lib.pixels(s));
    }
    return font;
}

}  // namespace hl
