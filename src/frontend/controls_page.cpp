/*
 * Edits the player's bindings one slot at a time, on the copy in bindings_. ChooseSlot asks the
 * input system for the next press, and bound() gets the answer and stores it, empties the slot,
 * stops, or asks again. A waitSlot_ of -1 means that nothing is awaited, and waitAction_ counts
 * only while it is 0 or more. Changes go out through saveBindings, and showBindings redraws the
 * page from bindings_. onStart also connects the layout editor's widgets, whose handlers work on
 * layout_ in the same object.
 */
#include "frontend/controls_page.h"

#include <algorithm>

#include "frame/transform.h"
#include "frame/world.h"
#include "frontend/menu_layout.h"
#include "frontend/touch_handle.h"
#include "platform/input/input_system.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_play_sound.h"
#include "state/user_data.h"

namespace hl {
namespace {

// Indexed by the number of a BoundAction, so the order has to follow that enum.
constexpr const char* kActionWords[] = {"LEFT", "RIGHT", "JUMP", "PAUSE", "BACK"};

// Key slots come first and pad slots after them. A pad slot's index in the pads array is slot -
// kKeySlots: with four key slots, slot 5 is pad entry 1.
bool isPadSlot(int slot) {
    return slot >= KeyBindings::kKeySlots;
}

}  // namespace

void ControlsPage::describe(ClassBuilder<ControlsPage>& c) {
    c.name("ControlsPage");
    // The first entry names std::pair because the list's type is deduced from it; the braces after
    // it are converted to that type. It works only while the handlers share one signature.
    for (auto [name, m] : {std::pair{"OnClickControls", &ControlsPage::OnClickControls},
                           {"OnClickBack", &ControlsPage::OnClickBack},
                           {"OnClickReset", &ControlsPage::OnClickReset},
                           {"OnClickClear", &ControlsPage::OnClickClear},
                           {"OnClickLayout", &ControlsPage::OnClickLayout},
                           {"OnClickDone", &ControlsPage::OnClickDone},
                           {"OnClickLayoutReset", &ControlsPage::OnClickLayoutReset},
                           {"OnChangeSize", &ControlsPage::OnChangeSize},
                           {"OnChangeOpacity", &ControlsPage::OnChangeOpacity},
                           {"OnChangeLeftHanded", &ControlsPage::OnChangeLeftHanded}})
        c.method(name, m);
}

void ControlsPage::onStart() {
    auto bind = [this](const Ref<Button>& b, void (ControlsPage::*m)()) {
        if (Button* button = b.get()) button->onClick.add(*this, [this, m] { (this->*m)(); });
    };
    for (BoundAction a : kBoundActions)
        for (int s = 0; s < kSlots; ++s)
            if (Button* b = slots[size_t(a)][size_t(s)].get())
                b->onClick.add(*this, [this, a, s] { ChooseSlot(a, s); });
    bind(clearBtn, &ControlsPage::OnClickClear);
    bind(resetBtn, &ControlsPage::OnClickReset);
    bind(layoutBtn, &ControlsPage::OnClickLayout);
    bind(backBtn, &ControlsPage::OnClickBack);
    bind(layoutResetBtn, &ControlsPage::OnClickLayoutReset);
    bind(doneBtn, &ControlsPage::OnClickDone);
    if (Slider* s = sizeSlider.get()) s->onChange.add(*this, [this] { OnChangeSize(); });
    if (Slider* s = opacitySlider.get()) s->onChange.add(*this, [this] { OnChangeOpacity(); });
    if (Toggle* t = leftHandedToggle.get()) t->onChange.add(*this, [this] { OnChangeLeftHanded(); });
    for (const Ref<TouchHandle>& h : handles)
        if (TouchHandle* handle = h.get()) {
            // The handles know nothing of the layout; they report gestures here, and the page
            // decides the new place or size.
            handle->onPick = [this](TouchControl c) { pick(c); };
            handle->onCarry = [this](TouchControl c, Vec2 at) { carry(c, at); };
            handle->onDrop = [this](TouchControl c) { drop(c); };
            handle->onPinch = [this](TouchControl c, float ratio) { pinch(c, ratio); };
        }
    bindings_ = settings_.loadBindings();
    layout_ = settings_.loadLayout();
    // Also hides CLEAR, since nothing is awaited yet.
    showBindings();
}

void ControlsPage::onFrame() {
    // The canvas may change under the editor (a window resized, a phone turned).
    if (layoutUI && layoutUI->activeSelf()) placeHandles();
}

// --- the page
// ------------------------------------------------------------------------------------------------

void ControlsPage::OnClickControls() {
    bindings_ = settings_.loadBindings();
    complaint_.clear();
    // Read again at each opening, because the sound setting may have changed since the last one.
    useSoundSetting();
    showBindings();
    if (GameObject* page = bindingsUI.get()) {
        page->setActive(true);
        MovePanel(*page, 0, 0, 0.5f);
    }
    if (GameObject* opt = optionUI.get()) MovePanel(*opt, -0.3f, 2, 0.5f);
}

void ControlsPage::OnClickBack() {
    // Ends the wait before the page leaves, so a later press is not taken as a binding.
    stopWaiting();
    if (GameObject* page = bindingsUI.get()) MovePanel(*page, 0, 2, 0.5f);
    if (GameObject* opt = optionUI.get()) MovePanel(*opt, -0.3f, -0.1f, 0.5f);
}

void ControlsPage::OnClickReset() {
    stopWaiting();
    bindings_ = KeyBindings::defaults();
    saveBindings();
    showBindings();
}

// Used by the CLEAR button and by bound() for the clear key. Without a waiting slot there is
// nothing to empty, so it returns.
void ControlsPage::OnClickClear() {
    if (!waiting()) return;
    const BoundAction a = waitAction_;
    const int slot = waitSlot_;
    if (isPadSlot(slot))
        bindings_.pads[size_t(a)][size_t(slot - KeyBindings::kKeySlots)] = PadButton::Unknown;
    else
        bindings_.keys[size_t(a)][size_t(slot)] = Key::Unknown;
    // Saved before the wait ends, because stopWaiting redraws the page and must find the slot
    // already empty.
    saveBindings();
    stopWaiting();
}

void ControlsPage::ChooseSlot(BoundAction a, int slot) {
    if (slot < 0 || slot >= kSlots) return;
    if (waiting() && waitAction_ == a && waitSlot_ == slot) {
        stopWaiting();
        return;
    }
    InputSystem* input = world().subsystem<InputSystem>();
    if (!input) return;
    // Any wait before this one ends first (its answer is a cancel), then this one starts.
    Ref<ControlsPage> self(*this);
    // The press may come after the page is gone, so the callback holds a Ref and checks it instead
    // of keeping a bare pointer.
    input->captureNext([self](const CapturedInput& got) {
        if (ControlsPage* page = self.get()) page->bound(got);
    });
    // Set only after captureNext: the cancel for an earlier wait goes through bound(), which
    // resets waitSlot_ and would wipe out the new choice if it were already stored.
    waitAction_ = a;
    waitSlot_ = slot;
    complaint_.clear();
    showBindings();
}

void ControlsPage::stopWaiting() {
    if (!waiting()) return;
    // Reset before the capture is cancelled, so a cancel that reaches bound() finds no wait and
    // returns at once.
    waitSlot_ = -1;
    if (InputSystem* input = world().subsystem<InputSystem>()) input->cancelCapture();
    showBindings();
}

// Cancel and clear are handled before the kind of slot is looked at, so they work for key and pad
// slots alike. A refused press leaves the binding as it was and keeps the same slot waiting.
void ControlsPage::bound(const CapturedInput& got) {
    if (!waiting()) return;
    const BoundAction a = waitAction_;
    const int slot = waitSlot_;
    if (got.cancelled) {
        waitSlot_ = -1;
        showBindings();
        return;
    }
    if (got.clear) {
        OnClickClear();
        return;
    }
    bool done = false;
    if (isPadSlot(slot)) {
        // A press from the wrong device is refused before bindPad is tried, so done stays false.
        if (!got.isPad)
            complaint_ = "THIS SLOT TAKES A PAD BUTTON";
        else if (!(done = bindings_.bindPad(a, slot - KeyBindings::kKeySlots, got.pad)))
            complaint_ = "THAT BUTTON CANNOT BE CHOSEN";
    } else {
        if (got.isPad)
            complaint_ = "THIS SLOT TAKES A KEY";
        else if (!(done = bindings_.bindKey(a, slot, got.key)))
            complaint_ = "THAT KEY CANNOT BE CHOSEN";
    }
    if (!done) {
        // Still waiting for this slot: the player pressed something it cannot take.
        const std::string why = complaint_;
        // ChooseSlot would take the same slot, still waiting, as a request to stop. It also clears
        // the complaint, which is why the text is copied first and put back afterwards.
        waitSlot_ = -1;
        ChooseSlot(a, slot);
        complaint_ = why;
        showNote();
        return;
    }
    complaint_.clear();
    saveBindings();
    waitSlot_ = -1;
    // The whole table is redrawn, since a key taken from another action changes that row too.
    showBindings();
}

// The record keeps the change for later, and the input system gets it for use right away.
void ControlsPage::saveBindings() {
    settings_.saveBindings(bindings_);
    if (InputSystem* input = world().subsystem<InputSystem>()) input->setBindings(bindings_);
}

void ControlsPage::showBindings() {
    for (BoundAction a : kBoundActions)
        for (int s = 0; s < kSlots; ++s) {
            Button* b = slots[size_t(a)][size_t(s)].get();
            Label* caption = b ? widgets::CaptionOf(*b) : nullptr;
            if (!caption) continue;
            std::string_view name =
                isPadSlot(s) ? padButtonName(bindings_.pads[size_t(a)][size_t(s - KeyBindings::kKeySlots)])
                             : keyName(bindings_.keys[size_t(a)][size_t(s)]);
            const bool here = waiting() && waitAction_ == a && waitSlot_ == s;
            // The awaited slot shows "..." in gold even if it has a binding, and a slot without a
            // name shows "-".
            caption->setText(here ? "..." : name.empty() ? "-" : std::string(name));
            caption->color = here ? widgets::kGold : widgets::kInk;
        }
    if (GameObject* clear = clearBtn ? &clearBtn->gameObject() : nullptr) clear->setActive(waiting());
    showNote();
}

void ControlsPage::showNote() {
    Label* note = noteLb.get();
    if (!note) return;
    if (!waiting()) {
        note->setText("ESC AND PAD B ALWAYS PAUSE OR GO BACK");
        return;
    }
    const std::string action = kActionWords[int(waitAction_)];
    // A complaint gets its own line above the prompt: a pad button pressed for a jump key gives
    // "THIS SLOT TAKES A KEY", then "PRESS A KEY FOR JUMP" with its hints.
    std::string text = complaint_.empty() ? "" : complaint_ + "\n";
    text += isPadSlot(waitSlot_) ? "PRESS A PAD BUTTON FOR " + action + "   B: CANCEL"
                                 : "PRESS A KEY FOR " + action + "   ESC: CANCEL   DEL: CLEAR";
    note->setText(text);
}

void ControlsPage::useSoundSetting() {
    UserData user;
    const bool on = user.LoadSound();
    const float volume = user.LoadSoundVolume();
    for (UIPlaySound* click : gameObject().getComponentsInChildren<UIPlaySound>(true)) {
        click->setEnabled(on);
        // With sound off the old volume is left alone, as the disabled component does not use it.
        if (on) click->volume = volume;
    }
}

}  // namespace hl
