#pragma once
// Where the on-screen left, right and jump controls stand, how large they are and how strongly they show:
// the player's own arrangement, made on the controls page and kept in the record.
//
// A control's place is written from the screen edge nearest to it, so that an arrangement made on one
// screen keeps its feel on a wider or narrower one: `x` is the distance of the control's centre from the left
// edge when it is positive, from the right edge when it is negative (-130: 130 canvas units left of the right
// edge); `y` is the distance from the bottom edge. Both are measured inside the display's safe area.
//
// The left-handed layout is the mirror image of the arrangement (jump on the left, the arrows on the right,
// left still left of right); switching it off brings the arrangement back as it was.
//
// Placing keeps every control's touch area on the screen and off the pause button's, at every size of the
// canvas; the stage and the controls page place the controls with the same function, so the page shows
// them where the level will have them.

#include <array>

#include "frame/math.h"
#include "platform/render/bounds.h"

namespace hl {

enum class TouchControl { Left, Right, Jump };
inline constexpr int kTouchControlCount = 3;

struct TouchPlace {
    Vec2 at;         ///< see above
    float size = 1;  ///< scale of the art and the touch area
    bool operator==(const TouchPlace&) const = default;
};

struct TouchLayout {
    static constexpr float kMinSize = 0.6f, kMaxSize = 1.6f;
    static constexpr float kMinOpacity = 0.2f, kMaxOpacity = 1.0f;

    std::array<TouchPlace, kTouchControlCount> places{};
    float opacity = 1;
    bool leftHanded = false;

    /// The game's own arrangement: left and right 150 apart at the bottom left, jump at the bottom right.
    static TouchLayout defaults();
    TouchPlace& operator[](TouchControl c) { return places[size_t(c)]; }
    const TouchPlace& operator[](TouchControl c) const { return places[size_t(c)]; }
    /// The places as the screen shows them: mirrored when left-handed. Mirroring twice gives them back.
    std::array<TouchPlace, kTouchControlCount> shownPlaces() const;
    /// Stores a place as shown (a drag on the page) in the arrangement, undoing the mirror.
    void setShownPlace(TouchControl c, TouchPlace shown);
    bool operator==(const TouchLayout&) const = default;
};

/// The touch area of a control at size 1, canvas units (larger than its 96-pixel art, so a thumb that lands
/// beside the art still counts). Left and right meet in the middle at the default 150 apart.
Vec2 touchAreaOf(TouchControl c);

/// The pause button's place (from the top-right corner of the safe area) and its touch area, canvas units.
inline constexpr Vec2 kPauseOffset{-70, -66};
inline constexpr Vec2 kPauseArea{130, 130};
/// The pause button's touch area on a canvas whose safe area is `safe`.
Bounds pauseArea(const Bounds& safe);

/// The canvas point (bottom-left origin) of a shown place on a canvas whose safe area is `safe`: its touch
/// area kept inside `safe` and off the pause button, moved the shorter way where it would cover it.
Vec2 placeOnCanvas(TouchControl c, const TouchPlace& shown, const Bounds& safe);
/// The shown place written from a canvas point: from the nearer side edge.
TouchPlace placeFromCanvas(Vec2 canvasPoint, float size, const Bounds& safe);

}  // namespace hl
