#pragma once
// A line (or lines, split at '\n') of text on the UI canvas, in the game's bitmap pixel font.
//
// Each font pixel is `fontScale` canvas units, times the object's scale. The pivot says which point of the
// text block stands at the object's position (left-aligned text: a pivot on the left); lines inside the block
// follow `alignment`. Characters the font lacks show as '?'.

#include <memory>
#include <string>

#include "frame/math.h"
#include "frame/script.h"
#include "platform/art/image.h"
#include "platform/ui/ui_widget.h"

namespace hl {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Label final : public Script<Label>, public UIWidget {
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    int fontScale = 3;
    /// A one-font-pixel outline behind the glyphs; transparent (the default) draws none.
    Color outlineColor{0, 0, 0, 0};

    static void describe(ClassBuilder<Label>& c);

    Label();
    void onEnable() override { show(); }
    void onDisable() override { hide(); }

    void setText(std::string value);
    const std::string& getText() const { return text; }

    bool rect(Bounds& out) const override;
    void collect(UIDrawList& list) const override;

  private:
    // The text laid out once in font pixels, white: drawn as one tinted copy (and one for the outline) rather
    // than a copy per glyph and nine with an outline. Made again when the text or its alignment changes.
    struct TextPicture {
        std::string text;
        TextAlignment alignment = TextAlignment::Center;
        std::shared_ptr<const Image> glyphs, outline;  ///< both with a font pixel of room on every side
        uint64_t key = 0;                              ///< glyphs: key, outline: key + 1
    };
    mutable TextPicture picture_;
    const TextPicture& picture() const;
};

}  // namespace hl
