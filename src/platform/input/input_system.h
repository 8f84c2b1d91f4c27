#pragma once
// The input subsystem: turns the backend's raw events into presses and releases of the UI's controls, so
// that game rules see one kind of input whatever the device.
//
// - Fingers and the mouse go to the UI's pointer routing (press, release, drag over, drag out; true
//   multi-touch).
// - Keys and pad buttons press the on-screen control the player's bindings give them while they are held, or
//   work the menu focus when that control is not there (key_bindings.h, input_actions.h).
// - A controls page can take the next key or pad button pressed as a new binding (captureNext).
// - A window that loses focus or goes to the background, and a pad that is unplugged, release everything
//   held, so nothing stays pressed in the game's rules.
// - A timeline (input_timeline.h) presses and releases named controls at given frames (tests, replays), and
//   the held state of every named control can be recorded into one.
//
// Install it after the UI system: InputSystem::install(world) adds both. Events are read in beforeFrame, from
// the backend the world is attached to; handle() takes one directly.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ref.h"
#include "frame/world.h"
#include "platform/backend/platform_event.h"
#include "platform/input/input_actions.h"
#include "platform/input/input_timeline.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/ui_control.h"

namespace hl {

class UISystem;

/// The key or pad button a player pressed while a binding was being chosen.
struct CapturedInput {
    /// Escape, the phone's back key or pad B, a lost window, or another capture started.
    bool cancelled = true;
    /// Delete: the player wants the slot empty.
    bool clear = false;
    bool isPad = false;
    Key key = Key::Unknown;
    PadButton pad = PadButton::Unknown;
};

class InputSystem : public Subsystem {
  public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    /// The world's input system, added (with a UI system) if it has none.
    static InputSystem& install(World& world);

    void beforeFrame(World& world) override;
    void sceneUnloaded(World& world) override;

    void handle(const PlatformEvent& e);
    /// Lets go of everything: held keys and pad buttons, fingers, the mouse, scripted presses.
    void releaseAll();

    /// Plays a timeline: each step presses or releases its control at the start of its frame. Replaces the
    /// one playing; steps of frames already past are dropped.
    void play(InputTimeline timeline);
    bool playing() const { return next_ < timeline_.steps.size(); }

    /// Records every change of a named control's held state from now on, whatever the device.
    void startRecording();
    void stopRecording() { recording_ = false; }
    const InputTimeline& recorded() const { return record_; }

    /// Presses the named control as holder `who` (no effect when it is not there or already held by `who`).
    void press(std::string_view control, HolderId who);
    void release(HolderId who);
    /// Is the named control held by anything?
    bool isHeld(std::string_view control) const;
    /// Which keys and pad buttons press which control; used from the next press on.
    void setBindings(const KeyBindings& b) { bindings_ = b; }
    const KeyBindings& bindings() const { return bindings_; }

    /// The next key or pad button pressed goes to `done` instead of pressing anything, so a player can bind
    /// it; reserved inputs (key_bindings.h) and losing the window cancel. Pointers still work the screen, so
    /// the page that asked decides what a tap means meanwhile. A capture already waiting is cancelled first.
    void captureNext(std::function<void(const CapturedInput&)> done);
    void cancelCapture();
    bool capturing() const { return bool(capture_); }

    /// The last press came from a finger or the mouse (true until a key or pad is used). On-screen controls
    /// show only then: a player on keys or a pad sees the level, not buttons over it.
    bool pointerInUse() const { return pointerInUse_; }

    /// While on, only timelines hold the game's own controls (left, right, jump, pause): keys and pads work
    /// the menu focus instead, as if those controls were not there. A watched run plays them itself.
    void setTimelineOnly(bool on) { timelineOnly_ = on; }
    bool timelineOnly() const { return timelineOnly_; }

  private:
    bool pointerInUse_ = true;
    bool timelineOnly_ = false;
    struct Held {
        HolderId who;
        Ref<Behaviour> ref;
        UIControl* control;
    };
    struct Stick {
        int x = 0;  // -1, 0, 1: the direction held
        int y = 0;
        InputAction xAction{};
    };
    void actionDown(HolderId who, std::string_view control, std::string_view orControl,
                    std::optional<InputAction> menu, bool repeat);
    void keyDown(const PlatformEvent& e);
    void padDown(const PlatformEvent& e);
    /// Hands a press to the waiting capture; false when none waits.
    bool captured(const PlatformEvent& e);
    void actionUp(HolderId who);
    void pointer(const PlatformEvent& e);
    void axis(const PlatformEvent& e);
    void runTimeline();
    Vec2 toCanvasWorld(Vec2 pixels) const;

    World& world_;
    UISystem& ui_;
    std::vector<Held> held_;
    std::map<int, Stick> sticks_;
    InputTimeline timeline_;
    size_t next_ = 0;
    InputTimeline record_;
    bool recording_ = false;
    KeyBindings bindings_ = KeyBindings::defaults();
    std::function<void(const CapturedInput&)> capture_;
};

}  // namespace hl
