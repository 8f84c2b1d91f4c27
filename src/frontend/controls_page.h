#pragma once
// The options' controls page: the player's own keys and pad buttons (controls_page.cpp), and the touch-layout
// editor (controls_page_editor.cpp); their widgets are built in controls_page_widgets.cpp.
//
// Bindings. One row per action (left, right, jump, pause, back), with four key slots and two pad slots.
// Choosing a slot waits for the next key or pad button and binds it there (a key bound elsewhere moves, so
// no key drives two actions); Escape or pad B stop waiting, Delete or CLEAR empties the slot, choosing the
// slot again stops waiting too. Each change is saved in the record and given to the input system at once.
// RESET brings back the game's own keys and buttons.
//
// Touch layout. The left, right and jump controls stand where a level will have them, over a dimmed screen,
// with the pause button's place shown: drag one to move it (it stays on the screen and off the pause
// button), pick one and set its size with the slider or pinch it with two fingers; an opacity slider and a
// left-handed switch (jump on the left, the arrows on the right) apply to all three. RESET brings back the
// game's layout; DONE goes back. The controls stand over the editor's own panel, which steps aside while one
// is carried, so nothing can be lost under it.
//
// The page replaces the options panel while it is open and gives it back when closed, sliding like the
// menu's other panels. Escape, Backspace and pad B go back a step (from the editor to the page, from the page
// to the options) whatever the bindings are.

#include <array>
#include <string>

#include "frame/script.h"
#include "game/control_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

class TouchHandle;

class ControlsPage final : public Script<ControlsPage> {
  public:
    static constexpr int kSlots = KeyBindings::kKeySlots + KeyBindings::kPadSlots;

    Ref<GameObject> optionUI;  ///< the options panel
    Ref<GameObject> bindingsUI, layoutUI;
    std::array<std::array<Ref<Button>, kSlots>, kBoundActionCount> slots;
    Ref<Label> noteLb;
    Ref<Button> clearBtn, resetBtn, layoutBtn, backBtn;
    std::array<Ref<TouchHandle>, kTouchControlCount> handles;
    Ref<GameObject> pauseMarker, toolbar;
    Ref<Label> sizeLb;
    Ref<Slider> sizeSlider, opacitySlider;
    Ref<Toggle> leftHandedToggle;
    Ref<Button> layoutResetBtn, doneBtn;

    static void describe(ClassBuilder<ControlsPage>& c);

    void onStart() override;
    void onFrame() override;

    void OnClickControls();
    void OnClickBack();
    void OnClickReset();
    void OnClickClear();
    void OnClickLayout();
    void OnClickDone();
    void OnClickLayoutReset();
    void OnChangeSize();
    void OnChangeOpacity();
    void OnChangeLeftHanded();

    /// Waits for the key or pad button of an action's slot (0-3 keys, 4-5 pad); the slot already waiting
    /// stops waiting instead.
    void ChooseSlot(BoundAction a, int slot);
    bool waiting() const { return waitSlot_ >= 0; }
    const TouchLayout& layout() const { return layout_; }
    TouchControl selected() const { return selected_; }

  private:
    void stopWaiting();
    void bound(const struct CapturedInput& got);
    void saveBindings();
    void showBindings();
    void showNote();
    void pick(TouchControl c);
    void carry(TouchControl c, Vec2 canvasCentre);
    void drop(TouchControl c);
    void pinch(TouchControl c, float ratio);
    void resize(TouchControl c, float size);
    void placeHandles();
    void showLayoutValues();
    void useSoundSetting();

    ControlSettings settings_;
    KeyBindings bindings_ = KeyBindings::defaults();
    TouchLayout layout_ = TouchLayout::defaults();
    BoundAction waitAction_ = BoundAction::Left;
    int waitSlot_ = -1;
    std::string complaint_;  // why the last press was not bound, shown until the next choice
    TouchControl selected_ = TouchControl::Jump;
    float pickedSize_ = 1;        // the selected control's size when it was picked: a pinch scales from it
    bool showingValues_ = false;  // sliders set by code: their onChange is not the player's
};

/// Builds the page and its editor (hidden) for the main menu, beside its options panel `optionUI`, and
/// returns the page script; the menu's CONTROLS button calls OnClickControls.
ControlsPage& BuildControlsPage(World& w, GameObject& optionUI);

}  // namespace hl
