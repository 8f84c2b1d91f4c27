#pragma once
// Small helpers that build the usual widgets of a menu screen out of the UI toolkit's parts: a text, a
// picture, a button with a caption, a toggle, a slider. Positions are canvas units relative to the parent
// (without a parent, relative to the centre of the 1280x720 canvas); art is scaled by whole pixels so it
// stays crisp. Used by the services' own screens and by the front end's scenes.

#include <string>

#include "frame/game_object.h"
#include "frame/math.h"

namespace hl {

class Button;
class Label;
class Slider;
class Toggle;
class UISprite;

namespace widgets {

inline constexpr Color kInk{1, 0.96f, 0.88f, 1};        // light text
inline constexpr Color kShadow{0.1f, 0.06f, 0.19f, 1};  // outlines behind text
inline constexpr Color kGold{1, 0.82f, 0.24f, 1};
inline constexpr Color kDim{0.03f, 0.02f, 0.08f, 0.82f};  // full-screen dimmer

/// An empty object at `at` (canvas units) under `parent`.
GameObject& Node(World& w, GameObject* parent, std::string name, Vec2 at);
Label& Text(World& w, GameObject* parent, std::string name, Vec2 at, std::string text, int fontScale = 3,
            Color color = kInk, int depth = 0);
/// A sprite scaled by `scale` (whole numbers keep the pixels square).
UISprite& Picture(World& w, GameObject* parent, std::string name, Vec2 at, std::string sprite,
                  float scale = 1, int depth = 0);
/// A sprite stretched over `size` canvas units (panels, dimmers).
UISprite& Box(World& w, GameObject* parent, std::string name, Vec2 at, std::string sprite, Vec2 size,
              int depth = 0, Color tint = {1, 1, 1, 1});
/// A button of the `sprite` art scaled by `scale`, with `caption` over it and an optional icon at its left.
/// It has a click sound (UIPlaySound).
Button& CaptionButton(World& w, GameObject* parent, std::string name, Vec2 at, std::string caption,
                      std::string sprite = "ui_button", float scale = 2, int depth = 1,
                      std::string icon = {});
/// An on/off switch: ticked shows "ui_toggle_on". It has a click sound.
Toggle& Switch(World& w, GameObject* parent, std::string name, Vec2 at, int depth = 1);
/// A volume slider: track, fill and knob, 0..1.
Slider& VolumeSlider(World& w, GameObject* parent, std::string name, Vec2 at, int depth = 1);

/// The caption label of a button made by CaptionButton (nullptr for other buttons).
Label* CaptionOf(Button& b);

}  // namespace widgets
}  // namespace hl
