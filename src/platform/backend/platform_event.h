#pragma once
// Raw input and application events as the backend hands them on, one list per frame, in the order they
// happened. Plain data with no SDL types, so the input layer and the game read them without SDL headers.
//
// Positions: `position` is normalised to the window (0..1, origin top-left, y down) and `pixels` is in the
// drawing output's pixels (the render system's output size), which cameras map to the world and the HUD
// canvas. Keys are physical positions (the key where Z sits on a US keyboard is Key::Z on every layout).

#include <cstdint>

#include "frame/math.h"

namespace hl {

enum class PlatformEventType {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    FingerDown,
    FingerUp,
    FingerMove,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
    ControllerAdded,
    ControllerRemoved,
    FocusLost,
    FocusGained,
    EnteredBackground,  ///< minimised, or a phone app sent to the background
    EnteredForeground,
    WindowResized,
    Quit,
};

enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    AppBack,  ///< the phone's back button
    Delete,
};

enum class PadButton {
    Unknown,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

enum class MouseButton { Left = 1, Middle = 2, Right = 3, Other = 4 };

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    Key key = Key::Unknown;
    bool repeat = false;  ///< a key held down, repeated by the system
    MouseButton mouseButton = MouseButton::Left;
    int64_t finger = 0;  ///< a touch's id, stable from down to up
    int device = 0;      ///< the controller's instance id (or the touch device)
    PadButton padButton = PadButton::Unknown;
    PadAxis axis = PadAxis::LeftX;
    float axisValue = 0;        ///< -1..1 (triggers 0..1)
    Vec2 position;              ///< normalised, top-left origin
    Vec2 pixels;                ///< output pixels, top-left origin
    Vec2 delta;                 ///< movement (normalised) or wheel steps
    int width = 0, height = 0;  ///< WindowResized: the new output size
    double timestamp = 0;       ///< seconds since the backend started
};

}  // namespace hl
