#pragma once
// The window's size and mode, remembered between runs in a small file of the save folder
// ("window.cfg": lines "width 1280", "height 720", "fullscreen 0"). A missing file gives the defaults; a
// damaged one is reported and gives the defaults; sizes are kept within sane bounds.

#include <string>

namespace hl {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180, kMaxWindowSide = 16384;

/// Reads `<folder>/window.cfg`.
WindowSettings loadWindowSettings(const std::string& folder);
/// Writes it atomically (temporary file, then rename). False, with a logged error, when it cannot.
bool saveWindowSettings(const std::string& folder, const WindowSettings& s);
std::string windowSettingsPath(const std::string& folder);

}  // namespace hl
