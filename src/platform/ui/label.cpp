#include "platform/ui/label.h"

#include <algorithm>
#include <string_view>

#include "frame/text_reader.h"
#include "frame/transform.h"
#include "platform/render/sprite_library.h"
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
    if (text.empty()) return false;
    const TextSize ts = uiFont().measure(text, 1);
    if (ts.width <= 0 || ts.height <= 0) return false;
    const float k = float(std::max(fontScale, 1));
    const Vec2 size = scaledSize(*this, {ts.width * k, ts.height * k});
    const Vec3 p = transform().position();
    out = rectAround({p.x, p.y}, size, pivot);
    return true;
}

void Label::collect(UIDrawList& list) const {
    Bounds box;
    if (!rect(box)) return;
    const Font& font = uiFont();
    const Sprites& lib = SpriteLibrary::current();
    const float k = float(std::max(fontScale, 1));
    const Vec2 px = scaledSize(*this, {k, k});  // one font pixel in UI world units

    // Lay out line by line so each can be aligned inside the block.
    std::string_view all = text;
    int line = 0;
    auto emitLine = [&](std::string_view s, Color tint, int ox, int oy) {
        const int w = font.measure(s, 1).width;
        float x0 = box.xMin;
        if (alignment == TextAlignment::Center) x0 += (box.width() - w * px.x) * 0.5f;
        if (alignment == TextAlignment::Right) x0 = box.xMax - w * px.x;
        const float top = box.yMax - float(line * font.lineHeight()) * px.y;
        for (const GlyphPlacement& g : font.layout(s)) {
            const Sprite& sp = lib.find(g.sprite);
            UIDrawCommand cmd;
            cmd.sprite = &sp;
            cmd.color = tint;
            const float gx = x0 + (g.x + ox) * px.x, gy = top - (g.y + oy) * px.y;
            cmd.rect = {gx, gy - sp.rect.h * px.y, gx + sp.rect.w * px.x, gy};
            list.push_back(cmd);
        }
    };
    auto eachLine = [&](auto&& fn) {
        LineCursor cursor(all);
        TextLine l;
        for (line = 0; cursor.next(l); ++line) fn(l.text);
    };
    // The outline is the glyphs drawn once per neighbouring font pixel, under the text itself.
    if (outlineColor.a > 0)
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (ox || oy) eachLine([&](std::string_view s) { emitLine(s, outlineColor, ox, oy); });
    eachLine([&](std::string_view s) { emitLine(s, color, 0, 0); });
}

}  // namespace hl
