/*
 * Turns a control's enabled, held and hovered state into a sprite name and a tint, and a click
 * into onClick. The first enable that finds a sprite records its art as the normal look. After
 * that refreshLook recomputes everything from the button's own fields each frame, so a colour
 * written to the sprite elsewhere lasts only until the next refresh.
 */
#include "platform/ui/button.h"

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void Button::describe(ClassBuilder<Button>& c) {
    c.name("Button");
    c.field("onClick", &Button::onClick);
    c.field("isEnabled", &Button::isEnabled);
    c.field("tweenTarget", &Button::tweenTarget);
    c.field("normalSprite", &Button::normalSprite);
    c.field("hoverSprite", &Button::hoverSprite);
    c.field("pressedSprite", &Button::pressedSprite);
    c.field("disabledSprite", &Button::disabledSprite);
    c.field("defaultColor", &Button::defaultColor);
    c.field("hoverColor", &Button::hoverColor);
    c.field("pressedColor", &Button::pressedColor);
    c.field("disabledColor", &Button::disabledColor);
    describeControl(c);
}

// Looked up afresh on each call; the result is null when neither sprite exists, so callers must
// check it.
UISprite* Button::target() const {
    if (UISprite* t = tweenTarget.get()) return t;
    return gameObject().getComponent<UISprite>();
}

void Button::onEnable() {
    listen();
    // Taken once, since on a later enable the sprite may still carry a hover or pressed look.
    // Without a sprite the flag stays false and the next enable tries again.
    if (!lookTaken_)
        if (UISprite* t = target()) {
            // The art the scene gave the sprite is the normal look, unless the button names one.
            lookTaken_ = true;
            if (normalSprite.empty()) normalSprite = t->spriteName;
            if (defaultColor == Color{}) defaultColor = t->color;
        }
    refreshLook();
}

void Button::onDisable() {
    unlisten();
    refreshLook();
}

void Button::afterFrame() {
    refreshLook();
}

Button::State Button::state() const {
    // The order sets the priority: disabled beats held, and held beats hovered.
    if (!isEnabled) return State::Disabled;
    if (held()) return State::Pressed;
    if (hovered_) return State::Hover;
    return State::Normal;
}

void Button::refreshLook() {
    UISprite* t = target();
    if (!t) return;
    // A switched-off button ignores held and hovered, so neither can leave it looking lit or
    // pressed.
    const State s = isActiveAndEnabled() ? state() : (isEnabled ? State::Normal : State::Disabled);
    const std::string* name = &normalSprite;
    Color tint = defaultColor;
    switch (s) {
        case State::Normal:
            break;
        case State::Hover:
            if (!hoverSprite.empty()) name = &hoverSprite;
            // Tints multiply defaultColor, not the sprite's current colour, so repeated refreshes
            // don't darken it: red 0.5 with a hover factor of 0.92 gives 0.46 every time.
            tint = {defaultColor.r * hoverColor.r, defaultColor.g * hoverColor.g,
                    defaultColor.b * hoverColor.b, defaultColor.a * hoverColor.a};
            break;
        case State::Pressed:
            if (!pressedSprite.empty()) name = &pressedSprite;
            tint = {defaultColor.r * pressedColor.r, defaultColor.g * pressedColor.g,
                    defaultColor.b * pressedColor.b, defaultColor.a * pressedColor.a};
            break;
        case State::Disabled:
            if (!disabledSprite.empty()) name = &disabledSprite;
            tint = {defaultColor.r * disabledColor.r, defaultColor.g * disabledColor.g,
                    defaultColor.b * disabledColor.b, defaultColor.a * disabledColor.a};
            break;
    }
    // With no name for the state and no normal name, the sprite keeps the one it has.
    if (!name->empty()) t->spriteName = *name;
    t->color = tint;
}

void Button::clicked() {
    onClick.fire(world());
}

}  // namespace hl
