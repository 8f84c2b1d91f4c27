/*
 * Draws text as one tinted picture, with a second beneath it for the outline. rect measures the
 * block in world units, picture renders it in font pixels and caches it, and collect stretches the
 * picture over the rectangle. The scale and the one-pixel margin must therefore agree between
 * them.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <string_view>

#include "frame/text_reader.h"
#include "frame/transform.h"
#include "platform/ui/ui_font.h"

namespace hl {

void Label::describe(ClassBuilder<Label>& c) {
    c.name("Label");
    c.field("text", &Label::text);
    c.field("color", &Label::color);
    c.field("alignment", &Label::alignment);
    c.field("fontScale", &Label::fontScale);
    c.field("outlineColor", &Label::outlineColor);
    describeWidget(c);
}

Label::Label() : UIWidget(this) {}

void Label::setText(std::string value) {
    text = std::move(value);
}

bool Label::rect(Bounds& out) const {
    // No text, or text that measures to nothing, has no rectangle, and collect then draws nothing.
    if (text.empty()) return false;
    const TextSize ts = uiFont().measure(text, 1);
    if (ts.width <= 0 || ts.height <= 0) return false;
    // A fontScale below 1 counts as 1. collect repeats this clamp, and a mismatch would make the
    // margin the wrong size.
    const float k = float(std::max(fontScale, 1));
    const Vec2 size = scaledSize(*this, {ts.width * k, ts.height * k});
    const Vec3 p = transform().position();
    out = rectAround({p.x, p.y}, size, pivot);
    return true;
}

const Label::TextPicture& Label::picture() const {
    // Colours and fontScale are left out of the test because they are applied when drawing, so
    // changing them doesn't render the text again.
    if (picture_.glyphs && picture_.text == text && picture_.alignment == alignment) return picture_;
    static uint64_t s_keys = 0;
    const Font& font = uiFont();
    const TextSize ts = font.measure(text, 1);
    // One spare font pixel on each side holds the outline: text of 40 by 8 gets images of 42 by
    // 10.
    Image glyphs(ts.width + 2, ts.height + 2), outline(ts.width + 2, ts.height + 2);
    const Rgba white{255, 255, 255, 255};
    LineCursor cursor(text);
    TextLine l;
    for (int line = 0; cursor.next(l); ++line) {
        const int w = font.measure(l.text, 1).width;
        // Whole font pixels: a centred line with an odd pixel to spare keeps it on the right.
        const int x = alignment == TextAlignment::Center  ? (ts.width - w) / 2
                      : alignment == TextAlignment::Right ? ts.width - w
                                                          : 0;
        const int y = line * font.lineHeight();
        font.draw(glyphs, 1 + x, 1 + y, l.text, white);
        font.draw(outline, 1 + x, 1 + y, l.text, white, 1, white);
    }
    picture_.text = text;
    picture_.alignment = alignment;
    picture_.glyphs = std::make_shared<const Image>(std::move(glyphs));
    picture_.outline = std::make_shared<const Image>(std::move(outline));
    // The counter is shared by all labels and moves by two, because the outline uses key + 1; a
    // step of one would make it collide with the next picture's glyphs.
    picture_.key = (s_keys += 2);
    return picture_;
}

void Label::collect(UIDrawList& list) const {
    Bounds box;
    if (!rect(box)) return;
    const float k = float(std::max(fontScale, 1));
    const Vec2 px = scaledSize(*this, {k, k});  // one font pixel in UI world units
    const TextPicture& pic = picture();
    UIDrawCommand cmd;
    cmd.kind = UIDrawCommand::Kind::Picture;
    // Grown by the images' margin, so the glyphs themselves still fill box exactly.
    cmd.rect = {box.xMin - px.x, box.yMin - px.y, box.xMax + px.x, box.yMax + px.y};
    // The outline under the text, as the font draws it.
    if (outlineColor.a > 0) {
        // A plain pointer: picture_ owns the image and lets go of it when the text or alignment is
        // next rendered anew.
        cmd.picture = pic.outline.get();
        cmd.pictureKey = pic.key + 1;
        cmd.color = outlineColor;
        list.push_back(cmd);
    }
    cmd.picture = pic.glyphs.get();
    cmd.pictureKey = pic.key;
    cmd.color = color;
    list.push_back(cmd);
}

}  // namespace hl
