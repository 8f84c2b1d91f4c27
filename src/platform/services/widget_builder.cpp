/*
 * Builds menu widgets by creating an object, adding toolkit components to it and setting their
 * fields. Each builder places its object through one shared function, which turns canvas units
 * into the transform's units. Compound widgets add child objects for their moving or layered parts
 * and give them higher depths than the art beneath. The returned references are to components
 * owned by the created objects, so callers can adjust them or attach handlers afterwards.
 */
#include "platform/services/widget_builder.h"

#include "frame/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_touch_area.h"

namespace hl::widgets {

GameObject& Node(World& w, GameObject* parent, std::string name, Vec2 at) {
    GameObject& go = w.createObject(std::move(name), parent);
    // One hundred canvas units make one transform unit: {0, 140} becomes {0, 1.4}.
    go.transform().setLocalPosition({at.x / 100.0f, at.y / 100.0f, 0});
    return go;
}

Label& Text(World& w, GameObject* parent, std::string name, Vec2 at, std::string text, int fontScale,
            Color color, int depth) {
    GameObject& go = Node(w, parent, std::move(name), at);
    auto* lb = go.addComponent<Label>();
    lb->text = std::move(text);
    lb->fontScale = fontScale;
    lb->color = color;
    lb->outlineColor = kShadow;
    lb->depth = depth;
    return *lb;
}

UISprite& Picture(World& w, GameObject* parent, std::string name, Vec2 at, std::string sprite, float scale,
                  int depth) {
    GameObject& go = Node(w, parent, std::move(name), at);
    // The scale sits on the transform, so it also applies to children added under the picture.
    // Box() sets the sprite's size instead and leaves the transform unscaled.
    go.transform().setLocalScale({scale, scale, 1});
    auto* s = go.addComponent<UISprite>();
    s->spriteName = std::move(sprite);
    s->depth = depth;
    return *s;
}

UISprite& Box(World& w, GameObject* parent, std::string name, Vec2 at, std::string sprite, Vec2 size,
              int depth, Color tint) {
    GameObject& go = Node(w, parent, std::move(name), at);
    auto* s = go.addComponent<UISprite>();
    s->spriteName = std::move(sprite);
    s->size = size;
    s->depth = depth;
    s->color = tint;
    return *s;
}

Button& CaptionButton(World& w, GameObject* parent, std::string name, Vec2 at, std::string caption,
                      std::string sprite, float scale, int depth, std::string icon) {
    GameObject& go = Node(w, parent, std::move(name), at);
    auto* art = go.addComponent<UISprite>();
    art->spriteName = std::move(sprite);
    // The art is sized rather than the transform scaled, so the offsets of icon and caption below
    // are multiplied by `scale` themselves. At scale 2 the button is 192 x 72.
    art->size = {96 * scale, 36 * scale};
    art->depth = depth;
    auto* b = go.addComponent<Button>();
    b->pressedSprite = "ui_button_pressed";
    go.addComponent<UIPlaySound>();
    // The art is 96 x 36 with a 3-pixel rim; a 24-pixel icon stands just inside the rim at the left, and the
    // caption is centred in what is left, one size smaller when it would not fit there.
    constexpr float kHalfWidth = 48, kRim = 3, kIcon = 24, kGap = 2;
    // Without an icon the caption's span is -45 to 45, centred on 0. With one it is -19 to 45: 64
    // wide, centred on 13, which at scale 2 means 128 units of room centred on 26.
    const float left = icon.empty() ? -kHalfWidth + kRim : -kHalfWidth + kRim + kIcon + kGap;
    const float right = kHalfWidth - kRim;
    // The icon's centre is -48 + 3 + 12 = -33, or -66 at scale 2. `left` had to be worked out
    // first, because the icon's name is moved away here.
    if (!icon.empty())
        Picture(w, &go, "Icon", {(-kHalfWidth + kRim + kIcon / 2) * scale, 1 * scale}, std::move(icon), scale,
                depth + 1);
    Label& text =
        Text(w, &go, "Caption", {(left + right) / 2 * scale, 2 * scale}, std::move(caption), int(scale + 1), kInk,
             depth + 2);
    // Steps down as often as needed, but not below 1; a caption too wide even at that size is left
    // overflowing.
    while (text.fontScale > 1 && float(uiFont().measure(text.text, text.fontScale).width) > (right - left) * scale)
        --text.fontScale;
    return *b;
}

Toggle& Switch(World& w, GameObject* parent, std::string name, Vec2 at, int depth) {
    GameObject& go = Node(w, parent, std::move(name), at);
    // The mark is a child of this object, so it takes the same doubling and stays in proportion to
    // the switch.
    go.transform().setLocalScale({2, 2, 1});
    auto* off = go.addComponent<UISprite>();
    off->spriteName = "ui_toggle_off";
    off->depth = depth;
    auto* t = go.addComponent<Toggle>();
    go.addComponent<UIPlaySound>();
    GameObject& mark = w.createObject("Checkmark", &go);
    auto* on = mark.addComponent<UISprite>();
    on->spriteName = "ui_toggle_on";
    on->depth = depth + 1;
    t->checkmark = &mark;
    return *t;
}

Slider& VolumeSlider(World& w, GameObject* parent, std::string name, Vec2 at, int depth) {
    // The slider's object sits at the left end of the track, since the track art hangs from its left.
    GameObject& go = Node(w, parent, std::move(name), at);
    go.transform().setLocalScale({2, 2, 1});
    auto* track = go.addComponent<UISprite>();
    track->spriteName = "ui_slider_track";
    track->pivot = UIPivot::Left;
    track->depth = depth;
    // The area is centred half its width to the right, so it covers x from 0 to 128 in the
    // object's own units, starting at the track's left end.
    auto* area = go.addComponent<UITouchArea>();
    area->size = {128, 28};
    area->center = {64, 0};
    GameObject& fill = w.createObject("Fill", &go);
    auto* fs = fill.addComponent<UISprite>();
    fs->spriteName = "ui_slider_fill";
    fs->pivot = UIPivot::Left;
    fs->depth = depth + 1;
    GameObject& knob = w.createObject("Knob", &go);
    auto* ks = knob.addComponent<UISprite>();
    ks->spriteName = "ui_slider_knob";
    ks->depth = depth + 2;
    auto* s = go.addComponent<Slider>();
    s->foreground = fs;
    s->thumb = &knob;
    s->keyStep = 0.1f;
    return *s;
}

// Depends on the child's name given in CaptionButton(); the two must be changed together.
Label* CaptionOf(Button& b) {
    Transform* t = b.gameObject().transform().find("Caption");
    return t ? t->gameObject().getComponent<Label>() : nullptr;
}

}  // namespace hl::widgets
