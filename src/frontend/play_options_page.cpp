// The page of the speed-run timer and the assists, built into the main menu beside the options panel.

#include "frontend/menu_layout.h"
#include "frontend/play_options.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprite.h"
#include "stage/speed_run_text.h"
#include "state/speed_run.h"
#include "state/user_data.h"

namespace hl {

using namespace widgets;

void AddRunAssistMark(World& w, GameObject& parent, Vec2 at) {
    Label& mark = Text(w, &parent, "RunAssistMark", at, std::string(kAssistMark), 2, kGold, 2);
    mark.pivot = UIPivot::Left;
    mark.alignment = TextAlignment::Left;
    // A record's total time of 0 is a run not yet begun, whatever mark the last one left.
    const SpeedRunRecord record;
    mark.gameObject().setActive(record.RunAssisted() && UserData().LoadTotalTime() > 0);
}

void BuildPlayOptionsPage(World& w, GameObject& optionUI, Button& openBtn) {
    // Active from the start, below the screen, so that its script binds the open button; off screen its
    // BACK button is no target of the back key.
    GameObject& page = Node(w, nullptr, "PlayOptionsUI", {0, 0});
    PlacePanel(page, -0.3f, -2.2f);
    auto* options = page.addComponent<PlayOptions>();
    options->optionUI = &optionUI;
    options->openBtn = &openBtn;

    Box(w, &page, "Card", {0, 0}, "ui_panel", {672, 480}, 1);
    Text(w, &page, "Title", {0, 190}, "TIMER & ASSISTS", 4, kGold, 2);
    struct Row {
        const char* name;
        const char* caption;
        Ref<Toggle> PlayOptions::*toggle;
    };
    const Row rows[] = {{"Timer", "SPEED-RUN TIMER", &PlayOptions::timerToggle},
                        {"Slower", "SLOWER GAME (70%)", &PlayOptions::slowerToggle},
                        {"Hearts", "TWO EXTRA HEARTS", &PlayOptions::heartsToggle},
                        {"NoCountdown", "NO COUNTDOWN", &PlayOptions::noCountdownToggle}};
    float y = 120;
    for (const Row& r : rows) {
        Label& caption = Text(w, &page, std::string(r.name) + "Name", {-270, y}, r.caption, 3, kInk, 2);
        caption.pivot = UIPivot::Left;
        caption.alignment = TextAlignment::Left;
        options->*r.toggle = &Switch(w, &page, std::string(r.name) + "Toggle", {230, y}, 2);
        y -= 62;
    }
    Text(w, &page, "Note", {0, -128}, "A RUN PLAYED WITH AN ASSIST IS MARKED\nAND NEVER GOES TO THE RANKS", 2,
         kInk, 2);
    options->backBtn =
        &CaptionButton(w, &page, "BackBtn", {0, -190}, "BACK", "ui_button", 2, 2, "ui_icon_back");
    options->backBtn->controlName = "back";
}

}  // namespace hl
