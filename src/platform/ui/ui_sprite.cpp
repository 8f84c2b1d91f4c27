/*
 * Turns a sprite named by a string into at most one draw command per collect, working out its
 * rectangle, mirroring and left-hand cut from the fields and the object's transform.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>

#include "frame/transform.h"
#include "platform/render/sprite_library.h"

namespace hl {

void UISprite::describe(ClassBuilder<UISprite>& c) {
    c.name("UISprite");
    c.field("spriteName", &UISprite::spriteName);
    c.field("color", &UISprite::color);
    c.field("size", &UISprite::size);
    c.field("fillAmount", &UISprite::fillAmount);
    c.field("wholeArtPixels", &UISprite::wholeArtPixels);
    describeWidget(c);
}

UISprite::UISprite() : UIWidget(this) {}

const Sprite* UISprite::sprite() const {
    if (spriteName.empty()) return nullptr;
    // Looked up anew at each call, so a changed name or library takes effect at the next collect.
    return &SpriteLibrary::current().find(spriteName);
}

Vec2 UISprite::canvasSize() const {
    const Sprite* s = sprite();
    Vec2 out = size;
    // Each axis falls back on its own: size {100, 0} with a 32x16 sprite gives 100x16.
    if (out.x <= 0) out.x = s ? float(s->rect.w) : 0;
    if (out.y <= 0) out.y = s ? float(s->rect.h) : 0;
    return out;
}

bool UISprite::rect(Bounds& out) const {
    const Vec2 sz = scaledSize(*this, canvasSize());
    if (sz.x <= 0 || sz.y <= 0) return false;
    const Vec3 p = transform().position();
    out = rectAround({p.x, p.y}, sz, pivot);
    return true;
}

void UISprite::collect(UIDrawList& list) const {
    const Sprite* s = sprite();
    Bounds r;
    if (!s || color.a <= 0 || fillAmount <= 0 || !rect(r)) return;
    UIDrawCommand cmd;
    cmd.sprite = s;
    cmd.color = color;
    cmd.fillX = std::min(fillAmount, 1.0f);
    cmd.wholeArtPixels = wholeArtPixels;
    cmd.rect = r;
    const Vec3 sc = transform().lossyScale();
    cmd.flipX = sc.x < 0;
    cmd.flipY = sc.y < 0;
    // The renderer cuts the source by the same fillX, so the art is not squeezed: a rectangle from
    // x 2 to 6 at fillAmount 0.25 ends at 3.
    if (cmd.fillX < 1) cmd.rect.xMax = r.xMin + r.width() * cmd.fillX;
    list.push_back(cmd);
}

}  // namespace hl
