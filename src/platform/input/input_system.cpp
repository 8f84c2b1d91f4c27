/*
 * Feeds keys, pads, mouse, fingers and scripted timelines into the world's UI controls and menu
 * focus. Each frame the backend's events go through handle, then the timeline steps that are due.
 * Presses become an entry in held_, which ties a holder id to the control it pressed, and the
 * matching release looks that entry up by the same id. Pointers go to the UI system's own tracking
 * instead. A waiting capture takes key and button presses before they reach the controls, and
 * recording observes control changes whatever caused them.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/backend/backend.h"
#include "platform/input/holders.h"
#include "platform/render/enabled_list.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

namespace hl {
namespace {
// A stick counts as pushed past this and as let go below the second, so a thumb resting near the line does
// not flicker a control on and off.
constexpr float kStickPress = 0.5f, kStickRelease = 0.3f;

// The id comes from the control's name, so a step that releases "jump" finds the hold made by the
// step that pressed it, without storing anything between them.
HolderId scriptHolder(std::string_view control) {
    return holder::make(holder::Source::Script, std::hash<std::string_view>{}(control));
}
}  // namespace

// Observers are registered on UIControl itself, not per world, hence the check that the control
// belongs to this one. The callback captures this, so the destructor must remove it.
InputSystem::InputSystem(World& world) : world_(world), ui_(UISystem::install(world)) {
    UIControl::addObserver(this, [this](UIControl& c, bool held) {
        if (recording_ && !c.controlName.empty() && &c.behaviour().world() == &world_)
            record_.add(world_.time().frameCount, held, c.controlName);
    });
}

InputSystem::~InputSystem() {
    UIControl::removeObserver(this);
}

InputSystem& InputSystem::install(World& world) {
    if (InputSystem* s = world.subsystem<InputSystem>()) return *s;
    UISystem::install(world);
    return world.addSubsystem(std::make_unique<InputSystem>(world));
}

void InputSystem::beforeFrame(World& world) {
    if (const auto* link = world.subsystem<BackendLink>())
        if (const Backend* b = link->backend())
            for (const PlatformEvent& e : b->events()) handle(e);
    runTimeline();
}

void InputSystem::sceneUnloaded(World&) {
    // The controls are gone with their scene; what still holds them must not carry over to the next one. A
    // page waiting for a binding has gone too: nobody is left to tell.
    capture_ = nullptr;
    // Entries are dropped without calling end. A key that is still down sends its release later;
    // actionUp then finds no entry and does nothing.
    held_.clear();
    sticks_.clear();
    ui_.pointers().cancelAll();
}

Vec2 InputSystem::toCanvasWorld(Vec2 pixels) const {
    return UICanvas::screenToWorld(world_, pixels);
}

void InputSystem::handle(const PlatformEvent& e) {
    using T = PlatformEventType;
    switch (e.type) {
        case T::KeyDown:
            keyDown(e);
            break;
        // Releases skip the capture check: the key-up of a captured key has no entry in held_ and
        // falls through harmlessly.
        case T::KeyUp:
            actionUp(holder::key(int(e.key)));
            break;
        case T::ControllerButtonDown:
            padDown(e);
            break;
        case T::ControllerButtonUp:
            actionUp(holder::padButton(e.device, int(e.padButton)));
            break;
        case T::ControllerAxis:
            axis(e);
            break;
        case T::MouseDown:
        case T::MouseUp:
        case T::MouseMove:
        case T::FingerDown:
        case T::FingerUp:
        case T::FingerMove:
            pointer(e);
            break;
        case T::ControllerRemoved:
        case T::FocusLost:
        case T::EnteredBackground:
            cancelCapture();
            releaseAll();
            break;
        default:
            break;
    }
}

void InputSystem::keyDown(const PlatformEvent& e) {
    // Capture comes first, so a key chosen for a binding does not also press a control or move the
    // focus.
    if (e.key == Key::Unknown || captured(e)) return;
    const std::optional<BoundAction> bound = bindings_.actionForKey(e.key);
    const std::optional<InputAction> menu = actionForKey(e.key);
    if (!bound && !menu) return;
    pointerInUse_ = false;
    actionDown(holder::key(int(e.key)), bound ? controlOf(*bound) : std::string_view{},
               bound ? fallbackControlOf(*bound) : std::string_view{}, menu, e.repeat);
}

void InputSystem::padDown(const PlatformEvent& e) {
    if (captured(e)) return;
    const std::optional<BoundAction> bound = bindings_.actionForPad(e.padButton);
    const std::optional<InputAction> menu = actionForPad(e.padButton);
    if (!bound && !menu) return;
    pointerInUse_ = false;
    actionDown(holder::padButton(e.device, int(e.padButton)), bound ? controlOf(*bound) : std::string_view{},
               bound ? fallbackControlOf(*bound) : std::string_view{}, menu, false);
}

bool InputSystem::captured(const PlatformEvent& e) {
    if (!capture_) return false;
    if (e.repeat) return true;  // the key that is held while the page waits is no new choice
    CapturedInput got;
    if (e.type == PlatformEventType::KeyDown) {
        got.key = e.key;
        got.clear = e.key == Key::Delete;
        got.cancelled = isReservedKey(e.key);
    } else {
        got.isPad = true;
        got.pad = e.padButton;
        got.cancelled = isReservedPad(e.padButton) || e.padButton == PadButton::Unknown;
    }
    // Taken out first: the answer may well start the next capture.
    auto done = std::exchange(capture_, nullptr);
    done(got);
    return true;
}

void InputSystem::captureNext(std::function<void(const CapturedInput&)> done) {
    cancelCapture();
    capture_ = std::move(done);
}

// The callback is moved out before it runs, so it can start a new capture without that being
// wiped. It receives a default-constructed CapturedInput.
void InputSystem::cancelCapture() {
    if (auto done = std::exchange(capture_, nullptr)) done(CapturedInput{});
}

void InputSystem::pointer(const PlatformEvent& e) {
    using T = PlatformEventType;
    UIPointers& p = ui_.pointers();
    const Vec2 at = toCanvasWorld(e.pixels);
    const bool isMouse = e.type == T::MouseDown || e.type == T::MouseUp || e.type == T::MouseMove;
    // Only the left button presses; moves carry no button and must pass.
    if (isMouse && e.type != T::MouseMove && e.mouseButton != MouseButton::Left) return;
    const HolderId id = isMouse ? holder::mouse() : holder::finger(e.finger);
    switch (e.type) {
        case T::MouseDown:
        case T::FingerDown:
            pointerInUse_ = true;
            ui_.focus().setVisible(false);
            // Hover and press are exclusive for the mouse: hover ends before the press begins and
            // resumes at the same spot after the release.
            if (isMouse) p.hoverEnd();
            p.down(id, at);
            break;
        case T::MouseMove:
            if (p.isDown(id))
                p.move(id, at);
            else
                p.hover(at);
            break;
        case T::FingerMove:
            p.move(id, at);
            break;
        case T::MouseUp:
        case T::FingerUp:
            p.up(id, at);
            if (isMouse) p.hover(at);
            break;
        default:
            break;
    }
}

void InputSystem::axis(const PlatformEvent& e) {
    if (e.axis != PadAxis::LeftX && e.axis != PadAxis::LeftY) return;
    Stick& s = sticks_[e.device];
    const float v = std::isfinite(e.axisValue) ? e.axisValue : 0.0f;
    // Between the two thresholds the previous direction stands. At 0.4 a stick already pushed
    // right stays at 1, while one at rest stays at 0; at 0.2 both read 0. A non-finite value has
    // been turned into 0 above, which lets go.
    auto direction = [&](int was) {
        if (v <= -kStickPress) return -1;
        if (v >= kStickPress) return 1;
        if (std::fabs(v) < kStickRelease) return 0;
        return was;
    };
    if (e.axis == PadAxis::LeftX) {
        const int d = direction(s.x);
        if (d == s.x) return;
        // Left and right share one holder id, so a flick straight from -1 to 1 must release first;
        // otherwise actionDown would see the holder as busy and ignore the new side.
        if (s.x) actionUp(holder::padStick(e.device, 0));
        s.x = d;
        if (d)
            actionDown(holder::padStick(e.device, 0), d < 0 ? control::Left : control::Right, {},
                       d < 0 ? InputAction::FocusLeft : InputAction::FocusRight, false);
    } else {
        const int d = direction(s.y);
        if (d == s.y) return;
        // No release is needed here: the vertical direction names no control, so it leaves nothing
        // in held_.
        s.y = d;
        // Pads report y down; the stick only steers the focus up and down.
        if (d)
            actionDown(holder::padStick(e.device, 1), {}, {},
                       d < 0 ? InputAction::FocusUp : InputAction::FocusDown, false);
    }
}

// Tries the bound control, its fallback, then the menu action's two names, and presses the first
// one that exists. Escape without a binding presses "pause" in a level, or "back" where there is
// no "pause". With timelineOnly_ set, only "back" passes. If nothing was pressed, the action works
// the menu focus.
void InputSystem::actionDown(HolderId who, std::string_view control, std::string_view orControl,
                             std::optional<InputAction> menu, bool repeat) {
    const bool holding = std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.who == who; });
    if (holding) return;  // a key held down repeats; the control is held already
    static const ActionMeaning kNothing{};
    const ActionMeaning& m = menu ? meaningOf(*menu) : kNothing;
    if (!repeat)
        for (std::string_view name : {control, orControl, m.control, m.orControl}) {
            if (name.empty() || (timelineOnly_ && name != hl::control::Back)) continue;
            UIControl* c = UIControl::named(world_, name);
            if (!c) continue;
            held_.push_back({who, Ref<Behaviour>(c->behaviour()), c});
            c->begin(who, HoldStart::Press);
            return;
        }
    // No control to press: a menu key. Held keys repeat focus moves and slider steps, never a confirm.
    UIFocus& f = ui_.focus();
    // A focused slider gets the first chance at a horizontal step; the focus moves only when
    // adjust declines it.
    if (m.focusX && f.adjust(m.focusX)) return;
    if (m.focusX || m.focusY) {
        f.move(m.focusX, m.focusY);
        return;
    }
    if (m.confirm && !repeat) f.confirm();
}

void InputSystem::actionUp(HolderId who) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.who == who; });
    if (it == held_.end()) return;
    // Copied and erased before end is called, so code that end triggers finds the holder free and
    // cannot invalidate the iterator. The ref is tested first because control is a raw pointer
    // that is valid only while its behaviour lives.
    const Held h = *it;
    held_.erase(it);
    if (h.ref) h.control->end(who, HoldEnd::Release);
}

void InputSystem::releaseAll() {
    // The list is emptied before the loop, so holds begun during the cancels do not disturb the
    // iteration. Clearing sticks_ as well means a stick still pushed counts as a new press on its
    // next event.
    const std::vector<Held> all = std::move(held_);
    held_.clear();
    for (const Held& h : all)
        if (h.ref) h.control->end(h.who, HoldEnd::Cancel);
    sticks_.clear();
    ui_.pointers().cancelAll();
}

// A holder presses one control at a time; a second press with the same id, or an unknown name, is
// ignored. Unlike actionDown, this is not limited by timelineOnly_.
void InputSystem::press(std::string_view control, HolderId who) {
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.who == who; })) return;
    UIControl* c = UIControl::named(world_, control);
    if (!c) return;
    held_.push_back({who, Ref<Behaviour>(c->behaviour()), c});
    c->begin(who, HoldStart::Press);
}

void InputSystem::release(HolderId who) {
    actionUp(who);
}

// True for a hold from any source, pointers included, but only for enabled controls of this world.
bool InputSystem::isHeld(std::string_view control) const {
    for (UIControl* c : EnabledList<UIControl>::all())
        if (&c->behaviour().world() == &world_ && c->controlName == control && c->held()) return true;
    return false;
}

// Steps from earlier frames are skipped, not replayed: with steps at 10, 20 and 30 and the world
// at frame 20, playing starts at the second. Steps must be sorted by frame, since the scan stops
// at the first one not yet past.
void InputSystem::play(InputTimeline timeline) {
    timeline_ = std::move(timeline);
    next_ = 0;
    const uint64_t now = world_.time().frameCount;
    while (next_ < timeline_.steps.size() && timeline_.steps[next_].frame < now) ++next_;
}

void InputSystem::runTimeline() {
    const uint64_t now = world_.time().frameCount;
    // Using <= lets a step whose frame was passed over still run, late but in order.
    while (next_ < timeline_.steps.size() && timeline_.steps[next_].frame <= now) {
        const InputStep& s = timeline_.steps[next_++];
        if (s.press)
            press(s.control, scriptHolder(s.control));
        else
            release(scriptHolder(s.control));
    }
}

void InputSystem::startRecording() {
    record_ = {};
    recording_ = true;
}

}  // namespace hl
