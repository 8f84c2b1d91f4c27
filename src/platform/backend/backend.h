#pragma once
// The window or headless backend behind one interface, and the main loop.
//
//   WindowBackend backend(options);        // or HeadlessBackend
//   backend.attach(world);                 // its render target goes to the world's RenderSystem
//   run(world, backend, frames);           // events, world.frame(dt), present and wait, until quit
//
// Each frame the backend gathers the platform's events into events() (replacing the previous frame's);
// the input layer reads them in its beforeFrame. Focus and background changes also go to the listeners
// added with onAppEvent, and are readable as focused() / inBackground().

#include <SDL.h>

#include <functional>
#include <vector>

#include "frame/world.h"
#include "platform/backend/platform_event.h"
#include "platform/render/camera.h"

namespace hl {

class Backend {
  public:
    virtual ~Backend() = default;

    virtual bool isHeadless() const = 0;
    /// Connects the world: adds a RenderSystem if it has none, points it at this backend's target and size,
    /// and adds the BackendLink through which scripts reach the backend.
    void attach(World& world);
    /// Lets go of the attached world: its RenderSystem stops drawing here. Backends call it before their
    /// renderer goes; the world's end calls it too, so either may be destroyed first.
    void detach();

    /// Gathers the events since the last call into events().
    virtual void pollEvents() = 0;
    const std::vector<PlatformEvent>& events() const { return events_; }
    /// An event to hand on with the next poll (replays, tests, tools).
    void queue(const PlatformEvent& e) { queued_.push_back(e); }

    /// Real seconds to run the coming frame with.
    virtual float nextFrameDelta() = 0;
    /// Shows the frame just drawn and waits as the world's target frame rate asks.
    virtual void finishFrame(const World& world) = 0;

    /// The SDL renderer frames are drawn with (nullptr: nothing is drawn).
    virtual SDL_Renderer* renderer() const = 0;
    /// The surface renderer() draws into when the backend made it on one (offscreen drawing), else nullptr.
    virtual SDL_Surface* rendererSurface() const { return nullptr; }
    /// Size of what is drawn, in pixels.
    virtual PixelSize outputSize() const = 0;

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    bool focused() const { return focused_; }
    bool inBackground() const { return background_; }
    /// Called for FocusLost/Gained, EnteredBackground/Foreground, WindowResized and Quit as they are polled.
    void onAppEvent(std::function<void(const PlatformEvent&)> listener) {
        listeners_.push_back(std::move(listener));
    }

  protected:
    /// Adds an event to this frame's list, updating the app state and telling listeners.
    void deliver(const PlatformEvent& e);
    /// Starts a frame's list with what was queued.
    void beginEvents();

    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> queued_;
    World* attached_ = nullptr;

  private:
    friend class BackendLink;
    std::vector<std::function<void(const PlatformEvent&)>> listeners_;
    bool quit_ = false;
    bool focused_ = true;
    bool background_ = false;
};

/// How scripts and the input layer find the backend: world.subsystem<BackendLink>()->backend().
class BackendLink : public Subsystem {
  public:
    explicit BackendLink(Backend& b) : backend_(&b) {}
    ~BackendLink() override;
    /// The backend, or nullptr once it has been destroyed.
    Backend* backend() const { return backend_; }

  private:
    friend class Backend;
    Backend* backend_;
};

/// How run() steps the world.
struct RunOptions {
    /// Seconds every frame advances by (replays and recordings, which mean the same frames everywhere);
    /// 0: the backend's own nextFrameDelta().
    float fixedDelta = 0;
    /// Called before each world.frame with that frame's seconds (a file watcher, a tool).
    std::function<void(float)> beforeFrame;
    /// Called after each frame is shown; returning false ends the loop (a measured run that has seen enough).
    std::function<bool()> afterFrame;
};

/// Runs `frames` frames (0 or less: until quit): poll, world.frame(dt), finishFrame. Returns the number of
/// frames run.
///
/// In the browser the page owns the loop: run() hands it over to the display's frames and does not return.
/// The callers' stack frames stay as they are (their objects live on), the loop ends at a quit or after
/// `frames`, and the page then says the game has stopped. What a desktop caller does after run() (writing
/// a recording, a screenshot) is for the desktop.
int run(World& world, Backend& backend, int frames, RunOptions options = {});

}  // namespace hl
