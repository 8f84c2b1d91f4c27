#pragma once
// SDL events to PlatformEvents: the one place that knows SDL's key, button and window event codes.

#include <SDL.h>

#include <optional>

#include "platform/backend/platform_event.h"
#include "platform/render/camera.h"

namespace hl {

Key keyFromScancode(SDL_Scancode s);
PadButton padButtonFromSdl(Uint8 button);

/// The event as the game sees it, or nothing for events the game has no use for. `window` is the window's
/// size in SDL's window units, `output` the drawing size in pixels (they differ on high-density displays).
std::optional<PlatformEvent> translateEvent(const SDL_Event& e, PixelSize window, PixelSize output);

}  // namespace hl
