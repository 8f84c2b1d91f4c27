#pragma once
// The desktop and phone backend: one resizable SDL window that remembers its size and mode in the save
// folder, fullscreen by option, F11 or Alt+Enter, vsync, the renderer choice of renderer_choice.h, and the
// world's target frame rate honoured by waiting (with no target and no vsync, the display's rate).
// Controllers are opened as they are plugged in (SDL_GAMECONTROLLERCONFIG is honoured by SDL itself).

#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/frame_pacer.h"
#include "platform/backend/renderer_choice.h"
#include "platform/backend/window_settings.h"

namespace hl {

struct WindowOptions {
    std::string title = "Heartleap";
    /// Where window.cfg is kept; empty: the size is not remembered.
    std::string saveFolder;
    bool fullscreen = false;  ///< start fullscreen whatever was remembered
    /// Start at this size instead of the remembered one (0 × 0: the remembered one), not remembered itself.
    PixelSize size{0, 0};
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    /// For auto: the OpenGL probe, started early in a child process; null probes in this process.
    std::shared_ptr<OpenGLProbe> probe;
};

/// Tells a player who started the game from a desktop why it stops before its window opens: a dialog where the
/// desktop has one (the caller has logged the same text for a terminal).
void showStartupError(const std::string& text);

class WindowBackend : public Backend {
  public:
    /// Opens the window; check ok() (the reason is logged when it fails).
    explicit WindowBackend(WindowOptions options = {});
    ~WindowBackend() override;
    bool ok() const { return renderer_ != nullptr; }

    bool isHeadless() const override { return false; }
    void pollEvents() override;
    float nextFrameDelta() override;
    void finishFrame(const World& world) override;
    SDL_Renderer* renderer() const override { return renderer_; }
    PixelSize outputSize() const override;

    SDL_Window* window() const { return window_; }
    bool isFullscreen() const;
    void setFullscreen(bool on);
    /// Which renderer is in use ("software", "opengl", ...) and why auto chose it.
    const std::string& rendererDescription() const { return description_; }
    /// The windowed size and mode as they will be remembered.
    WindowSettings settings() const { return settings_; }
    /// Writes the settings now (they are also written after resizing settles and when the window closes).
    void saveSettings();

  private:
    void createRenderer();
    void handle(const SDL_Event& e);
    PixelSize windowSize() const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsyncActive_ = false;
    int quickPresents_ = 0;  // presents in a row that came back far sooner than a display refresh
    std::string description_;
    WindowSettings settings_;
    bool settingsDirty_ = false;
    double dirtySince_ = 0;
    std::vector<SDL_GameController*> controllers_;
    FramePacer pacer_;
    Uint64 lastFrame_ = 0;
    bool videoInit_ = false;
};

}  // namespace hl
