#pragma once
// The pixel font as the UI draws it: built from the "glyph_XX" sprites of the sprite library in use, so the
// glyphs measured are exactly the glyphs drawn. Rebuilt when the game hands over a new library.

#include "platform/art/font.h"

namespace hl {

/// The font of the current sprite library (no glyphs while the library has none).
const Font& uiFont();

}  // namespace hl
