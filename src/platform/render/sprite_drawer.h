#pragma once
// Turns one camera's draw list into SDL_Renderer calls.

#include <SDL.h>

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/texture_cache.h"

namespace hl {

/// Fills the camera's viewport with its background (world cameras) and draws the list, clipped to the
/// viewport. Returns the number of SDL copy calls made.
int drawCamera(SDL_Renderer* renderer, TextureCache& textures, const Camera& camera, const CameraView& view,
               const std::vector<DrawItem>& items);

}  // namespace hl
