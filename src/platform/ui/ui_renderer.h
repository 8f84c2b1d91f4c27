#pragma once
// Turns a UI draw list into SDL_Renderer calls through the UI camera's view. Edges snap to whole output
// pixels so pixel-art widgets and glyphs stay crisp and never gap.

#include <SDL.h>

#include "platform/render/camera.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/ui_draw_list.h"

namespace hl {

/// Returns the number of SDL draw calls made. With the software renderer, pictures of long runs of one colour
/// are drawn as fills of those runs, to the same pixels; `runsAsFills` false copies every picture instead
/// (what the fills are checked against).
int drawUIList(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view, const UIDrawList& list,
               bool runsAsFills = true);

}  // namespace hl
