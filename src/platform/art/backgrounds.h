#pragma once
// The eight world themes and their background layers, painted by code at start-up.
//
// Every world N (1..8) has three materials, drawn back to front with growing parallax:
//   "worldN_bgA"  sky and the far distance; fully opaque
//   "worldN_bgB"  the middle distance; transparent above its skyline
//   "worldN_bgC"  the near layer along the bottom; mostly transparent
// and the underwater levels of world 2 use "world2_2_bgA" (deep water) and "world2_2_bgB" (rocks, weed).
// Each is kBackgroundWidth x kBackgroundHeight and tiles horizontally without a seam: every shape is painted
// through a canvas that wraps x, and every periodic shape has a whole number of periods across the width.
// The height matches the level camera's 10 tiles (320 px), so at one art pixel per screen pixel a layer fills
// the view from bottom to top.

#include <string>
#include <string_view>
#include <vector>

#include "platform/art/image.h"

namespace hl {

inline constexpr int kBackgroundWidth = 512;
inline constexpr int kBackgroundHeight = 320;
inline constexpr int kWorldCount = 8;

struct WorldTheme {
    int world = 1;
    std::string name;  ///< "meadow", "ice and sea", ...
    Rgba skyTop, skyBottom;
};

const WorldTheme& worldTheme(int world);  ///< world clamped to 1..8

/// Every background material name, in drawing order per world.
std::vector<std::string> backgroundMaterialNames();
/// Paints one material; an unknown name gives an empty image.
Image paintBackground(std::string_view material);

}  // namespace hl
