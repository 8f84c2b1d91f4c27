// The widgets of the controls page and its touch-layout editor (the behaviour is in controls_page.cpp).

#include "frame/world.h"
#include "frontend/controls_page.h"
#include "frontend/menu_layout.h"
#include "frontend/touch_handle.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_touch_area.h"

namespace hl {
namespace {

using namespace widgets;

// The tables in this group are indexed by int(BoundAction), so their order has to follow that
// enum: this one gives the word on screen, kRowNames the prefix of the object names. An action
// added to kBoundActions needs an entry in both.
constexpr const char* kRowWords[] = {"LEFT", "RIGHT", "JUMP", "PAUSE", "BACK"};
constexpr const char* kRowNames[] = {"Left", "Right", "Jump", "Pause", "Back"};  // RightKey1, JumpPad2
// Indexed by the number of a TouchControl, like kHandleNames below. BuildLayoutEditor reads both
// up to kTouchControlCount, so neither may be shorter than that.
constexpr const char* kHandleArt[] = {"ctrl_left", "ctrl_right", "ctrl_jump"};
constexpr const char* kHandleNames[] = {"LeftHandle", "RightHandle", "JumpHandle"};

// The table: a column of action names, four key slots and two pad slots, one row an action.
constexpr float kNameX = -560, kFirstKeyX = -330, kFirstPadX = 300, kSlotStep = 150;
// Rows go downwards: row 0 stands at 130 and row 4 at 130 - 4 * 60 = -110, which keeps clear of
// the note line at -175.
constexpr float kFirstRowY = 130, kRowStep = 60;

// With the pivot on the left edge, `at` is where the text begins, so labels of different lengths
// in one column start at the same x.
Label& LeftLabel(World& w, GameObject* parent, std::string name, Vec2 at, std::string text, int scale,
                 int depth) {
    Label& lb = Text(w, parent, std::move(name), at, std::move(text), scale, kInk, depth);
    lb.pivot = UIPivot::Left;
    lb.alignment = TextAlignment::Left;
    return lb;
}

// Creates the key and pad table and stores the widgets the page needs later as pointers in `page`.
// The panel is switched off last, so it stays hidden until something activates it.
void BuildBindings(World& w, GameObject& root, ControlsPage& page) {
    GameObject& panel = Node(w, &root, "ControlsPanel", {0, 0});
    PlacePanel(panel, 0, 2);
    page.bindingsUI = &panel;
    Box(w, &panel, "Card", {0, 0}, "ui_panel", {1180, 600}, 1);
    Text(w, &panel, "Title", {0, 250}, "CONTROLS", 4, kGold, 2);
    // Centred over the four key slots: the middle lies one and a half steps after the first, at
    // -330 + 225 = -105. The two pad slots have theirs half a step on, at 375.
    Text(w, &panel, "KeysTitle", {kFirstKeyX + 1.5f * kSlotStep, 185}, "KEYS", 3, kGold, 2);
    Text(w, &panel, "PadTitle", {kFirstPadX + 0.5f * kSlotStep, 185}, "PAD", 3, kGold, 2);
    for (BoundAction a : kBoundActions) {
        const int row = int(a);
        const float y = kFirstRowY - float(row) * kRowStep;
        const std::string word = kRowWords[row];
        const std::string name = kRowNames[row];
        LeftLabel(w, &panel, name + "Name", {kNameX, y}, word, 3, 2);
        for (int s = 0; s < ControlsPage::kSlots; ++s) {
            // Slots are numbered straight through, keys first and then pads. With four key slots,
            // s = 3 is the last key at -330 + 450 = 120 and s = 5 is the second pad at 300 + 150 =
            // 450.
            const bool pad = s >= KeyBindings::kKeySlots;
            const float x = pad ? kFirstPadX + float(s - KeyBindings::kKeySlots) * kSlotStep
                                : kFirstKeyX + float(s) * kSlotStep;
            // Object names count from 1 within their own group, so in the first row slot 0 is
            // LeftKey1 and slot 5 is LeftPad2.
            page.slots[size_t(row)][size_t(s)] = &CaptionButton(
                w, &panel,
                name + (pad ? "Pad" : "Key") + std::to_string(pad ? s - KeyBindings::kKeySlots + 1 : s + 1),
                {x, y}, "-", "ui_button", 1.5f, 2);
        }
    }
    page.noteLb = &Text(w, &panel, "NoteLb", {-80, -175}, "", 2, kInk, 2);
    page.clearBtn = &CaptionButton(w, &panel, "ClearBtn", {450, -175}, "CLEAR", "ui_button_red", 1.5f, 2);
    page.layoutBtn = &CaptionButton(w, &panel, "LayoutBtn", {-300, -248}, "TOUCH LAYOUT", "ui_button", 2, 2);
    page.resetBtn = &CaptionButton(w, &panel, "ResetBtn", {0, -248}, "RESET", "ui_button_red", 2, 2);
    page.backBtn =
        &CaptionButton(w, &panel, "BackBtn", {300, -248}, "BACK", "ui_button", 2, 2, "ui_icon_back");
    page.backBtn->controlName = "back";
    panel.setActive(false);
}

// Depths set the stacking here: veil 5, pause marker 6, toolbar 10 and 11, handles 20 and 21. A
// handle dragged across the toolbar therefore stays visible above it.
void BuildLayoutEditor(World& w, GameObject& root, ControlsPage& page) {
    GameObject& editor = Node(w, &root, "TouchLayoutUI", {0, 0});
    page.layoutUI = &editor;
    // Over the whole screen: the menu behind takes no taps while the controls are arranged.
    Box(w, &editor, "Veil", {0, 0}, "ui_panel", {4000, 4000}, 5, {0.03f, 0.02f, 0.08f, 0.7f})
        .gameObject()
        .addComponent<EventTrigger>()
        ->selectable = false;
    // Where the level's pause button stands: nothing can be put there.
    page.pauseMarker =
        &Box(w, &editor, "PauseMarker", {0, 0}, "ctrl_pause", {84, 84}, 6, {1, 1, 1, 0.5f}).gameObject();
    for (int i = 0; i < kTouchControlCount; ++i) {
        const TouchControl c = TouchControl(i);
        GameObject& h = Node(w, &editor, kHandleNames[i], {0, 0});
        auto* art = h.addComponent<UISprite>();
        art->spriteName = kHandleArt[i];
        art->depth = 21;
        art->wholeArtPixels = false;  // as the level draws it, at the size being chosen
        // The touch area a level gives the control, shown faintly so a player sees what a thumb may hit.
        Box(w, &h, "Area", {0, 0}, "ui_panel", touchAreaOf(c), 20, {1, 1, 1, 0.15f});
        // The same size as the faint Area box, so what is drawn and what answers a touch agree.
        h.addComponent<UITouchArea>()->size = touchAreaOf(c);
        auto* handle = h.addComponent<TouchHandle>();
        handle->control = c;
        page.handles[size_t(i)] = handle;
    }

    // The toolbar's widgets are children placed relative to this node, so moving it moves them
    // together.
    GameObject& bar = Node(w, &editor, "Toolbar", {0, 60});
    page.toolbar = &bar;
    Box(w, &bar, "Card", {0, 0}, "ui_panel", {620, 390}, 10);
    Text(w, &bar, "Title", {0, 155}, "TOUCH LAYOUT", 4, kGold, 11);
    Text(w, &bar, "Hint", {0, 110}, "DRAG A CONTROL TO MOVE IT, PICK ONE TO SIZE IT", 2, kInk, 11);
    page.sizeLb = &LeftLabel(w, &bar, "SizeLb", {-280, 55}, "SIZE", 3, 11);
    page.sizeSlider = &VolumeSlider(w, &bar, "SizeSlider", {20, 55}, 11);
    // Both ends count as stops: ten gaps of 0.1 give 11.
    page.sizeSlider->numberOfSteps = 11;  // 0.6 to 1.6 by tenths
    LeftLabel(w, &bar, "OpacityName", {-280, -5}, "OPACITY", 3, 11);
    page.opacitySlider = &VolumeSlider(w, &bar, "OpacitySlider", {20, -5}, 11);
    // Eight gaps of 0.1, hence nine stops.
    page.opacitySlider->numberOfSteps = 9;  // 0.2 to 1 by tenths
    LeftLabel(w, &bar, "LeftHandedName", {-280, -65}, "LEFT-HANDED", 3, 11);
    page.leftHandedToggle = &Switch(w, &bar, "LeftHandedToggle", {60, -65}, 11);
    page.layoutResetBtn =
        &CaptionButton(w, &bar, "LayoutResetBtn", {-130, -140}, "RESET", "ui_button_red", 2, 11);
    page.doneBtn = &CaptionButton(w, &bar, "DoneBtn", {130, -140}, "DONE", "ui_button_green", 2, 11);
    page.doneBtn->controlName = "back";
    editor.setActive(false);
}

}  // namespace

// The component is added first because both builders write widget pointers into it. It sits on the
// root, which is left active while the two panels below start inactive. The world holds the
// objects; the caller gets a reference and owns nothing.
ControlsPage& BuildControlsPage(World& w, GameObject& optionUI) {
    GameObject& root = Node(w, nullptr, "ControlsUI", {0, 0});
    auto* page = root.addComponent<ControlsPage>();
    page->optionUI = &optionUI;
    BuildBindings(w, root, *page);
    BuildLayoutEditor(w, root, *page);
    return *page;
}

}  // namespace hl
