#include "platform/backend/window_backend.h"

#include <algorithm>

#include "frame/log.h"
#include "platform/backend/sdl_events.h"
#ifdef __EMSCRIPTEN__
#include "frame/events.h"
#include "platform/backend/browser_page.h"
#endif
#include "platform/render/render_system.h"

namespace hl {
namespace {

double nowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

constexpr double kSettleSeconds = 0.5;  // a drag-resize sends many sizes; write the last one

}  // namespace

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        // Controllers are optional; the window is not.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error(std::string("cannot start the display: ") + SDL_GetError());
            return;
        }
        Log::error(std::string("game controllers are unavailable: ") + SDL_GetError());
    }
    videoInit_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
#ifdef __EMSCRIPTEN__
    // finishFrame hands the browser its turn once a frame; SDL must not yield inside every present as well.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    // The page and its console are where a browser player or test follows the game.
    GameEvents::setSink([](const std::string& line) { browser::reportEvent(line); });
    // The page paces frames to the display itself (finishFrame); SDL's swap interval needs a browser main
    // loop the game does not use.
    options_.vsync = false;
    // The page decides the size; full screen is the player's choice each visit (browsers ask for a gesture).
    options_.saveFolder.clear();
#endif

    if (!options_.saveFolder.empty()) settings_ = loadWindowSettings(options_.saveFolder);
    const bool full = options_.fullscreen || settings_.fullscreen;

    // The renderer must be decided before the window exists: the software path asks SDL not to put an
    // OpenGL framebuffer behind the window's surface.
    RendererChoice choice = options_.renderer;
#ifdef __EMSCRIPTEN__
    // A browser that runs the page has WebGL (a software rasteriser at worst, still faster than SDL's), and a
    // probe window would take over the one canvas.
    if (choice == RendererChoice::Auto) {
        choice = RendererChoice::Gpu;
        description_ = "gpu (WebGL)";
    }
#endif
    if (choice == RendererChoice::Auto) {
        const std::string gl = options_.probe ? options_.probe->result() : probeOpenGLRenderer();
        const bool soft = gl.empty() || isSoftwareRasteriser(gl);
        choice = soft ? RendererChoice::Software : RendererChoice::Gpu;
        description_ = soft ? (gl.empty() ? "software (no OpenGL driver)" : "software (OpenGL is " + gl + ")")
                            : "gpu (" + gl + ")";
    } else {
        description_ = std::string(rendererChoiceName(choice)) + " (asked for)";
    }
    if (choice == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

#ifdef __EMSCRIPTEN__
    // The canvas fills the page and the window follows its size in device pixels (pollEvents). SDL's own
    // resizing for the browser would truncate a fractional pixel ratio, and the browser would then stretch
    // the picture by a pixel.
    Uint32 flags = 0;
    const PixelSize page = browser::canvasDeviceSize();
    settings_.width = page.w;
    settings_.height = page.h;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (full) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool sized = options_.size.w > 0 && options_.size.h > 0;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               sized ? options_.size.w : settings_.width, sized ? options_.size.h : settings_.height,
                               flags);
    if (!window_) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    settings_.fullscreen = full;

    // SDL waits for the display's refresh itself, on the software renderer too (it simulates vsync there).
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, options_.vsync ? "1" : "0");
    Uint32 rflags = choice == RendererChoice::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options_.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_ && choice != RendererChoice::Software) {
        Log::line(std::string("renderer: the GPU renderer failed (") + SDL_GetError() + "), using software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        description_ = "software (the GPU renderer failed)";
    }
    if (!renderer_) {
        Log::error(std::string("cannot draw into the window: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsyncActive_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::line(std::string("renderer: ") + (info.name ? info.name : "?") + ", " + description_ +
              (vsyncActive_ ? ", vsync" : ""));
    lastFrame_ = SDL_GetPerformanceCounter();
}

WindowBackend::~WindowBackend() {
    detach();
    if (window_) saveSettings();
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

PixelSize WindowBackend::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

PixelSize WindowBackend::outputSize() const {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
    return windowSize();
}

bool WindowBackend::isFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowBackend::setFullscreen(bool on) {
    if (!window_ || on == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::error(std::string("cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    settings_.fullscreen = on;
    settingsDirty_ = true;
    dirtySince_ = nowSeconds();
}

void WindowBackend::saveSettings() {
    settingsDirty_ = false;
    if (!options_.saveFolder.empty()) saveWindowSettings(options_.saveFolder, settings_);
}

void WindowBackend::handle(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode s = e.key.keysym.scancode;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (s == SDL_SCANCODE_F11 || (alt && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER))) {
            setFullscreen(!isFullscreen());
            return;  // the game never sees the toggle as a key press
        }
    }
    if (e.type == SDL_KEYUP &&
        (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
         ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.scancode == SDL_SCANCODE_RETURN)))
        return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_.push_back(c);
            PlatformEvent ev;
            ev.type = PlatformEventType::ControllerAdded;
            ev.device = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
            ev.timestamp = e.common.timestamp / 1000.0;
            deliver(ev);
        }
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
        });
        if (it != controllers_.end()) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
        }
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !isFullscreen()) {
        const PixelSize w = windowSize();
        if (w.w > 0 && w.h > 0 && (w.w != settings_.width || w.h != settings_.height)) {
            settings_.width = w.w;
            settings_.height = w.h;
            settingsDirty_ = true;
            dirtySince_ = nowSeconds();
        }
    }
    if (auto ev = translateEvent(e, windowSize(), outputSize())) deliver(*ev);
}

void WindowBackend::pollEvents() {
    beginEvents();
    if (!videoInit_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
#ifdef __EMSCRIPTEN__
    // The page changed size (a turned phone, a resized browser window, the address bar sliding away): the
    // window takes the canvas' new size, and its resize reaches the game in this same frame.
    if (const PixelSize page = browser::canvasDeviceSize(); !isFullscreen() && page != windowSize()) {
        SDL_SetWindowSize(window_, page.w, page.h);
        while (SDL_PollEvent(&e)) handle(e);
    }
    // The HUD and the touch controls keep out from under a phone's notch and home bar.
    if (const SafeInsets insets = browser::safeInsets(); insets != UICanvas::safeInsets())
        UICanvas::setSafeInsets(insets);
#endif
    if (settingsDirty_ && nowSeconds() - dirtySince_ > kSettleSeconds) saveSettings();
}

float WindowBackend::nextFrameDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    // The first frame, or one after the process was stopped, counts as one ordinary frame; the world clamps
    // long frames itself.
    return dt > 0 && dt < 5.0 ? float(dt) : 1.0f / 60.0f;
}

void WindowBackend::finishFrame(const World& world) {
    const double before = nowSeconds();
    if (renderer_) SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    // The page runs the loop at the display's frames (run()); what this frame saved goes to the browser's
    // storage before the page may be closed.
    (void)world;
    (void)before;
    browser::persistSaves();
#else
    if (vsyncActive_) {
        // Some drivers (Xvfb, some software paths) accept the vsync flag and never wait. A present that keeps
        // coming back in under a millisecond from a frame that took under one is not waiting for anything.
        const bool quick = nowSeconds() - before < 0.001 && world.time().unscaledDeltaTime < 0.004f;
        quickPresents_ = quick ? quickPresents_ + 1 : 0;
        if (quickPresents_ >= 30) {
            vsyncActive_ = false;
            Log::line("vsync does not hold the frame rate on this display; frames are paced instead");
        }
    }
    double fps = world.time().targetFrameRate;
    if (fps <= 0 && !vsyncActive_) {
        // No request and nothing to wait on: hold the display's rate instead of spinning the CPU.
        SDL_DisplayMode mode{};
        const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        fps = SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0
                  ? mode.refresh_rate
                  : 60;
    } else if (fps <= 0) {
        fps = 0;
    }
    double wait = pacer_.waitFor(nowSeconds(), fps);
    if (wait <= 0) return;
    const double until = nowSeconds() + wait;
    // Sleep for the bulk, then yield-spin the last millisecond: SDL_Delay alone overshoots by a tick.
    if (wait > 0.002) SDL_Delay(Uint32((wait - 0.0015) * 1000));
    while (nowSeconds() < until) SDL_Delay(0);
#endif
}

void showStartupError(const std::string& text) {
    // Needs no initialised video; without a display it fails quietly and the log is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Heartleap", text.c_str(), nullptr);
}

}  // namespace hl
