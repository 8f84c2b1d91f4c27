#pragma once
// The page around the browser build's canvas (src/platform/web/page_library.js answers these). Only the
// browser build has them; the window backend calls them where a desktop window would do something else.

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>

#include "platform/render/camera.h"
#include "platform/ui/ui_canvas.h"

namespace hl::browser {

/// The size of the canvas' box on the page in device pixels: what the window is drawn at, one to one.
PixelSize canvasDeviceSize();
/// What the screen's notches, rounded corners and home bar cover of the canvas, in device pixels.
SafeInsets safeInsets();
/// Calls `step` at each of the display's frames until it returns false, then tells the page the game has
/// stopped. Never returns: the callers' stack frames are left as they are, and the loop's own calls run on
/// the stack below them, so the objects they hold stay valid for as long as the page is open.
[[noreturn]] void handLoopToPage(std::function<bool()> step);
/// Stores the save folder in the browser's storage when a file in it changed since the last store.
void persistSaves();
/// Hands a game event line ("stage clear: 1-1 in 00 : 48") to the page.
void reportEvent(const std::string& line);

}  // namespace hl::browser

#endif
