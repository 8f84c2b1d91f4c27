#pragma once
// What the UI pass draws in one frame, back to front, in UI world units. Collected from the widgets, then
// handed to SDL by ui_renderer.h (or inspected by tests).

#include <cstdint>
#include <vector>

#include "frame/math.h"
#include "platform/art/sprites.h"
#include "platform/render/bounds.h"

namespace hl {

struct UIDrawCommand {
    enum class Kind { Sprite, Fill, Frame, Picture };
    Kind kind = Kind::Sprite;
    const Sprite* sprite = nullptr;  ///< Sprite: the picture (stretched over rect)
    const Image* picture = nullptr;  ///< Picture: a picture of the widget's own (a label's text), tinted
    uint64_t pictureKey = 0;         ///< Picture: never the same for two different pictures
    Bounds rect;                     ///< where, in UI world units
    Color color;                     ///< tint and alpha (Sprite), or the colour (Fill, Frame)
    float fillX = 1;                 ///< Sprite: the left part of the picture shown (sliders' bars)
    bool flipX = false, flipY = false;
    bool wholeArtPixels = true;  ///< Sprite: rounded to whole blocks per art pixel; false: at its rect
    float thickness = 0;  ///< Frame: line width in UI world units
};

using UIDrawList = std::vector<UIDrawCommand>;

}  // namespace hl
