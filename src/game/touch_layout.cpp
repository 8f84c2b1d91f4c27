#include "game/touch_layout.h"

#include <algorithm>
#include <cmath>

namespace hl {
namespace {

// -0 is a place on the right edge, so the sign bit, not the value, says which edge a place is written from.
TouchPlace mirrored(TouchPlace p) {
    return {{-p.at.x, p.at.y}, p.size};
}

TouchControl partner(TouchControl c) {
    return c == TouchControl::Left ? TouchControl::Right : c == TouchControl::Right ? TouchControl::Left : c;
}

constexpr float kPauseGap = 8;

float clampCentre(float v, float lo, float hi) {
    if (lo > hi) return (lo + hi) / 2;  // a canvas too small for the control: centred, as good as it gets
    return std::clamp(v, lo, hi);
}

}  // namespace

TouchLayout TouchLayout::defaults() {
    TouchLayout l;
    l[TouchControl::Left] = {{120, 120}, 1};
    l[TouchControl::Right] = {{270, 120}, 1};
    l[TouchControl::Jump] = {{-130, 130}, 1};
    return l;
}

std::array<TouchPlace, kTouchControlCount> TouchLayout::shownPlaces() const {
    if (!leftHanded) return places;
    std::array<TouchPlace, kTouchControlCount> shown;
    for (int i = 0; i < kTouchControlCount; ++i)
        shown[size_t(i)] = mirrored(places[size_t(partner(TouchControl(i)))]);
    return shown;
}

void TouchLayout::setShownPlace(TouchControl c, TouchPlace shown) {
    if (leftHanded)
        (*this)[partner(c)] = mirrored(shown);
    else
        (*this)[c] = shown;
}

Vec2 touchAreaOf(TouchControl c) {
    return c == TouchControl::Jump ? Vec2{240, 240} : Vec2{150, 230};
}

Bounds pauseArea(const Bounds& safe) {
    const Vec2 centre{safe.xMax + kPauseOffset.x, safe.yMax + kPauseOffset.y};
    return {centre.x - kPauseArea.x / 2, centre.y - kPauseArea.y / 2, centre.x + kPauseArea.x / 2,
            centre.y + kPauseArea.y / 2};
}

Vec2 placeOnCanvas(TouchControl c, const TouchPlace& shown, const Bounds& safe) {
    const Vec2 area = touchAreaOf(c);
    const float hx = area.x * shown.size / 2, hy = area.y * shown.size / 2;
    Vec2 p{std::signbit(shown.at.x) ? safe.xMax + shown.at.x : safe.xMin + shown.at.x,
           safe.yMin + shown.at.y};
    p.x = clampCentre(p.x, safe.xMin + hx, safe.xMax - hx);
    p.y = clampCentre(p.y, safe.yMin + hy, safe.yMax - hy);

    // A thumb's breadth of room around the pause button, so that a control beside it is not pressed by a
    // thumb meant for pause (and the two never touch when the canvas is mapped to the screen).
    Bounds pause = pauseArea(safe);
    pause = {pause.xMin - kPauseGap, pause.yMin - kPauseGap, pause.xMax + kPauseGap, pause.yMax + kPauseGap};
    if (!Bounds{p.x - hx, p.y - hy, p.x + hx, p.y + hy}.overlaps(pause)) return p;
    // Off the pause button the shorter way: down below it or left of it, whichever stays on the screen.
    const float belowY = pause.yMin - hy, leftX = pause.xMin - hx;
    const bool belowFits = belowY >= safe.yMin + hy, leftFits = leftX >= safe.xMin + hx;
    const bool goDown = belowFits && (!leftFits || p.y - belowY <= p.x - leftX);
    if (goDown)
        p.y = belowY;
    else if (leftFits)
        p.x = leftX;
    return p;
}

TouchPlace placeFromCanvas(Vec2 canvasPoint, float size, const Bounds& safe) {
    const float fromLeft = canvasPoint.x - safe.xMin, fromRight = safe.xMax - canvasPoint.x;
    // Exactly on the right edge is -0: still written from the right.
    const float x = fromLeft <= fromRight ? fromLeft : std::copysign(std::fabs(fromRight), -1.0f);
    return {{x, canvasPoint.y - safe.yMin}, size};
}

}  // namespace hl
