#pragma once
// A picture on the UI canvas: a sprite of the library by name, tinted, optionally cut to its left part
// (`fillAmount`, for bars).
//
// Size: `size` canvas units when set, else the sprite's own pixels (one sprite pixel per canvas unit), times
// the object's scale. A negative scale mirrors the picture.

#include <string>

#include "frame/script.h"
#include "platform/ui/ui_widget.h"

namespace hl {

class UISprite final : public Script<UISprite>, public UIWidget {
  public:
    std::string spriteName;  ///< empty draws nothing
    Color color{1, 1, 1, 1};
    Vec2 size{0, 0};       ///< canvas units before scale; 0 takes the sprite's own width or height
    float fillAmount = 1;  ///< 0..1: how much of the picture shows, from the left
    /// Off: drawn at its size exactly. For art the player sizes (the touch controls): whole blocks of a 96-pixel
    /// control would show every size from 0.6 to 1.6 alike on a 720-line screen.
    bool wholeArtPixels = true;

    static void describe(ClassBuilder<UISprite>& c);

    UISprite();
    void onEnable() override { show(); }
    void onDisable() override { hide(); }

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    /// The sprite drawn, or nullptr when spriteName is empty (an unknown name gives the "missing" sprite).
    const Sprite* sprite() const;
    /// Size in canvas units before the object's scale.
    Vec2 canvasSize() const;

    bool rect(Bounds& out) const override;
    void collect(UIDrawList& list) const override;
};

}  // namespace hl
