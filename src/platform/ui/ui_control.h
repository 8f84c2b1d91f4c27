#pragma once
// The part every interactive widget shares (event trigger, button, toggle, slider): who holds it, where it
// can be touched, and the name keyboard and pads reach it by.
//
// Holders. A control is held while at least one finger, the mouse, a key or a pad button holds it. Holders
// arrive by a press (going down on it) or a drag over (a pointer already down sliding onto it) and leave by
// a release (going up on it), a drag out (sliding off it) or a cancel (the pointer, pad or window went away,
// or the control itself was switched off). Only the first arrival and the last departure are events of the
// control, so two sources holding one control never produce a release while one still holds it, and every
// press or drag over is followed by exactly one release or drag out. A cancel is reported as a release: a
// control must never stay "held" in the game's rules after its holder is gone.
//
// Availability. A control takes input while its object is active, it is enabled, it is interactable (a
// button's isEnabled) and the object's UITouchArea, if it has one, is enabled. The touch area is also where
// pointers hit it; without one the object's widget rectangle counts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/behaviour.h"
#include "frame/class_info.h"
#include "platform/render/bounds.h"

namespace hl {

class GameObject;
class World;

/// Who holds a control: a finger, the mouse, a key, a pad button, a script. Opaque to the UI.
using HolderId = uint64_t;
/// The holder the menu focus uses when a key or pad button confirms the focused control.
inline constexpr HolderId kSubmitHolder = ~HolderId(0);

enum class HoldStart { Press, DragOver };
enum class HoldEnd { Release, DragOut, Cancel };

class UIControl {
  public:
    /// The name keys and pads press it by ("left", "right", "jump", "pause", "back"); empty: pointers only.
    std::string controlName;
    /// Reached by the menu focus (arrow keys, d-pad).
    bool selectable = true;
    /// Taken by pointers. A control that only shows a state over another one (the roulette's chosen
    /// picture over its stop area) is false, so a tap reaches the control below it.
    bool pointerTarget = true;

    virtual ~UIControl();

    /// Adds controlName and selectable to a control class's field table.
    template <class T>
    static void describeControl(ClassBuilder<T>& c) {
        c.template field<std::string>("controlName", &T::controlName);
        c.template field<bool>("selectable", &T::selectable);
    }

    Behaviour& behaviour() const { return *self_; }
    bool available() const;
    /// The area pointers hit, in UI world units; false when it has none.
    bool hitRect(Bounds& out) const;
    /// Some of it lies on the screen. Menus slide panels out of view instead of switching them off; keys
    /// and the focus must not reach a control that has slid away.
    bool onScreen() const;
    /// Order among overlapping controls: the depth of the widget on the object.
    int depth() const;

    void begin(HolderId who, HoldStart how);
    void end(HolderId who, HoldEnd how);
    bool holds(HolderId who) const;
    bool held() const { return !holders_.empty(); }
    /// Every holder leaves (as a cancel).
    void releaseAll();

    /// A pointer holding it moved (sliders follow it).
    virtual void drag(HolderId, Vec2 /*worldPoint*/) {}
    /// Keeps the pointer that pressed it until that pointer goes up (sliders), instead of losing it to
    /// whatever lies under the pointer.
    virtual bool capturesPointer() const { return false; }
    virtual void setHovered(bool) {}
    /// What a key or pad confirm does on the focused control: a press and a release.
    void submit();
    /// Left/right on the focused control; true when it used them (a slider does).
    virtual bool adjust(int /*direction*/) { return false; }

    /// Available controls of `world`, topmost first.
    static std::vector<UIControl*> availableIn(const World& world);
    /// The same, of the controls `keep` accepts (asked before anything else of each control): the focus asks
    /// every frame for the selectable ones, which in play are none.
    static std::vector<UIControl*> availableIn(const World& world, bool (*keep)(const UIControl&));
    /// The topmost available control registered under `name`, or nullptr.
    static UIControl* named(const World& world, std::string_view name);
    /// The topmost available control whose area contains `worldPoint`.
    static UIControl* at(const World& world, Vec2 worldPoint);
    /// Every control on an object (available or not).
    static std::vector<UIControl*> on(const GameObject& go);

    /// Told of every control that becomes held (true) or let go (false), as it happens (input recording).
    /// `key` identifies the observer for removal.
    using HoldObserver = std::function<void(UIControl&, bool held)>;
    static void addObserver(const void* key, HoldObserver fn);
    static void removeObserver(const void* key);

  protected:
    explicit UIControl(Behaviour* self);
    /// From onEnable / onDisable of the concrete class; leaving cancels every holder.
    void listen();
    void unlisten();
    virtual bool interactable() const { return true; }
    /// The first holder arrived.
    virtual void onHoldBegin(HoldStart) {}
    /// The last holder left.
    virtual void onHoldEnd(HoldEnd) {}
    /// A holder that pressed it released it: a click (buttons, toggles).
    virtual void clicked() {}

  private:
    struct Holder {
        HolderId id;
        HoldStart start;
    };
    void playSounds(int trigger);
    Behaviour* self_;
    uint64_t serial_;
    std::vector<Holder> holders_;
};

}  // namespace hl
