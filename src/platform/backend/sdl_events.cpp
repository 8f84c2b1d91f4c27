/*
 * Translates SDL events, keys and buttons into the game's own types. translateEvent chooses by
 * event type, fills the fields that belong to that type and leaves the others at their defaults;
 * nullopt means there is nothing to hand on. Mouse points arrive in window units and touches
 * already normalised, and both end up as a normalised position plus output pixels. No state is
 * kept between calls, so the caller passes the window and output sizes each time.
 */
#include "platform/backend/sdl_events.h"

#include <algorithm>

namespace hl {

Key keyFromScancode(SDL_Scancode s) {
    // Works because both enums list the letters in the same unbroken order: SDL_SCANCODE_D is 3
    // past A and so gives Key::D. A key inserted among the letters of Key would shift the ones
    // after it.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9 while Key has Num0 before Num1, so 0 cannot join this range and has its
    // own case below.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (s - SDL_SCANCODE_1));
    // SDL numbers F13 and up elsewhere; they end as Key::Unknown.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        // The main and the keypad Enter become one key, so the game cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_AC_BACK:
            return Key::AppBack;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        default:
            return Key::Unknown;
    }
}

// Buttons without a case become Unknown, and translateEvent then drops their events.
PadButton padButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::Unknown;
    }
}

namespace {

using T = PlatformEventType;

// Window units and output pixels differ on high-density displays. With a window of 800x600 and an
// output of 1600x1200, the point 200,150 gives position 0.25,0.25 and pixels 400,300. The lower
// bound of 1 avoids dividing by zero when the window has no size.
void placeWindowPoint(PlatformEvent& ev, float x, float y, PixelSize window, PixelSize output) {
    const float w = float(std::max(window.w, 1)), h = float(std::max(window.h, 1));
    ev.position = {x / w, y / h};
    ev.pixels = {ev.position.x * float(output.w), ev.position.y * float(output.h)};
}

// SDL already gives touches as fractions of the window, so only the pixels are worked out.
void placeNormalised(PlatformEvent& ev, float x, float y, PixelSize output) {
    ev.position = {x, y};
    ev.pixels = {x * float(output.w), y * float(output.h)};
}

MouseButton mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        // Side buttons and further ones all share Other.
        default:
            return MouseButton::Other;
    }
}

}  // namespace

std::optional<PlatformEvent> translateEvent(const SDL_Event& e, PixelSize window, PixelSize output) {
    PlatformEvent ev;
    // SDL counts milliseconds: 2500 becomes 2.5 seconds.
    ev.timestamp = e.common.timestamp / 1000.0;
    switch (e.type) {
        case SDL_QUIT:
            ev.type = T::Quit;
            return ev;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            ev.key = keyFromScancode(e.key.keysym.scancode);
            ev.repeat = e.key.repeat != 0;
            // A key the game has no name for is dropped, as its press and release could not be
            // matched to anything.
            if (ev.key == Key::Unknown) return std::nullopt;
            return ev;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            ev.mouseButton = mouseButton(e.button.button);
            placeWindowPoint(ev, float(e.button.x), float(e.button.y), window, output);
            return ev;
        case SDL_MOUSEMOTION:
            // The same rule as for the buttons: without it, a finger's drag would be reported
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            ev.type = T::MouseMove;
            placeWindowPoint(ev, float(e.motion.x), float(e.motion.y), window, output);
            // Scaled like the position, so a move of 8 units in a window 800 wide is 0.01.
            ev.delta = {float(e.motion.xrel) / float(std::max(window.w, 1)),
                        float(e.motion.yrel) / float(std::max(window.h, 1))};
            return ev;
        case SDL_MOUSEWHEEL:
            ev.type = T::MouseWheel;
            // Wheel steps, not a share of the window. The precise values keep the fractions that
            // smooth-scrolling devices send.
            ev.delta = {e.wheel.preciseX, e.wheel.preciseY};
            return ev;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.type = e.type == SDL_FINGERDOWN ? T::FingerDown
                      : e.type == SDL_FINGERUP ? T::FingerUp
                                               : T::FingerMove;
            ev.finger = int64_t(e.tfinger.fingerId);
            ev.device = int(e.tfinger.touchId);
            placeNormalised(ev, e.tfinger.x, e.tfinger.y, output);
            // Already normalised by SDL, unlike the mouse's movement.
            ev.delta = {e.tfinger.dx, e.tfinger.dy};
            return ev;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::ControllerButtonDown : T::ControllerButtonUp;
            ev.device = int(e.cbutton.which);
            ev.padButton = padButtonFromSdl(e.cbutton.button);
            if (ev.padButton == PadButton::Unknown) return std::nullopt;
            return ev;
        case SDL_CONTROLLERAXISMOTION:
            // Keeps the cast below within PadAxis, whose six values stand in the same order as
            // SDL's axes.
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return std::nullopt;
            ev.type = T::ControllerAxis;
            ev.device = int(e.caxis.which);
            ev.axis = PadAxis(e.caxis.axis);
            // SDL's range is lopsided: -32768 / 32767 falls just below -1 and is raised to it,
            // while 32767 gives exactly 1.
            ev.axisValue = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            return ev;
        case SDL_CONTROLLERDEVICEREMOVED:
            ev.type = T::ControllerRemoved;
            // On removal SDL gives the instance id, the same id that button and axis events carry,
            // so the two can be matched.
            ev.device = int(e.cdevice.which);
            return ev;
        // Of SDL's background and foreground pairs, this takes the first notice of leaving and the
        // last of returning, so the app counts as in the background for the whole time between.
        case SDL_APP_WILLENTERBACKGROUND:
            ev.type = T::EnteredBackground;
            return ev;
        case SDL_APP_DIDENTERFOREGROUND:
            ev.type = T::EnteredForeground;
            return ev;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ev.type = T::FocusLost;
                    return ev;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.type = T::FocusGained;
                    return ev;
                // A minimised desktop window is reported just like a phone app that was sent away.
                case SDL_WINDOWEVENT_MINIMIZED:
                    ev.type = T::EnteredBackground;
                    return ev;
                // SDL also sends this after a maximise; Backend::deliver drops it when the app was
                // not in the background.
                case SDL_WINDOWEVENT_RESTORED:
                    ev.type = T::EnteredForeground;
                    return ev;
                // SDL sends this for every change of size, including those made by the program
                // itself. The new size comes from `output` because the event's own numbers are in
                // window units.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.type = T::WindowResized;
                    ev.width = output.w;
                    ev.height = output.h;
                    return ev;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace hl
