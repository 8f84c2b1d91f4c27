// The credits: who made the game and the libraries it is built on, with their licences. Back (the button,
// Escape or the pad's B) returns to the main menu.

#include "frame/script.h"
#include "frame/world.h"
#include "frontend/front_end_scenes.h"
#include "frontend/menu_layout.h"
#include "game/scene_names.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"

namespace hl {
namespace {

struct Credit {
    const char* what;
    const char* licence;
};
// Each entry becomes one row, 40 apart from y = 65. Six rows end at -135 and put the thanks line
// at -175 - 15 = -190; a seventh would push it to -230, almost onto the Back button at -245.
constexpr Credit kLibraries[] = {
    {"SDL2", "ZLIB LICENSE"},
    {"BOX2D", "MIT LICENSE"},
    {"LIBPNG", "LIBPNG LICENSE"},
    {"NLOHMANN-JSON", "MIT LICENSE"},
    {"GOOGLETEST", "BSD-3-CLAUSE LICENSE"},
    {"GOOGLE BENCHMARK", "APACHE LICENSE 2.0"},
};

// Fades the screen in, then waits for Back; leaving runs as a sequence so that the fade can finish
// before the scene changes.
class CreditsScreen final : public Script<CreditsScreen> {
  public:
    Ref<Button> backBtn;
    static void describe(ClassBuilder<CreditsScreen>& c) { c.name("CreditsScreen"); }
    void onCreate() override { Tween::FadeIn(world(), 0.5f); }
    void onStart() override {
        if (Button* b = backBtn.get()) b->onClick.add(*this, [this] { Leave(); });
    }
    void Leave() {
        // A second press during the fade would start another sequence and load the menu twice. The
        // flag is not reset, since the scene is on its way out.
        if (leaving_) return;
        leaving_ = true;
        startSequence(Back());
    }

  private:
    Sequence Back() {
        Tween::FadeOut(world(), 0.5f);
        // As long as the fade, so the load begins once the screen is dark.
        co_await wait(0.5f);
        co_await world().loadSceneAsync(scene::MainMenu);
    }
    bool leaving_ = false;
};

void BuildCreditsScene(World& w) {
    using namespace widgets;
    BuildWorldBackdrop(w, 3);
    auto& ui = Node(w, nullptr, "CreditsUI", {0, 0});
    Box(w, &ui, "Card", {0, 20}, "ui_panel", {912, 624}, 1);
    Picture(w, &ui, "Logo", {0, 270}, "title_logo", 1, 2);
    Text(w, &ui, "MadeBy", {0, 200}, "MADE BY THE HEARTLEAP DEVELOPERS", 3, kGold, 2);
    Text(w, &ui, "Own", {0, 160}, "ART, SOUND, MUSIC AND FONT ARE OUR OWN", 2, kInk, 2);
    Text(w, &ui, "Built", {0, 110}, "BUILT WITH", 3, kGold, 2);
    float y = 65;
    for (const Credit& c : kLibraries) {
        // The name ends at x = -30 and the licence starts at x = 30, which keeps a fixed gap of 60
        // in the middle whatever the length of either text.
        Label& name = Text(w, &ui, std::string("Lib_") + c.what, {-30, y}, c.what, 3, kInk, 2);
        name.pivot = UIPivot::Right;
        name.alignment = TextAlignment::Right;
        Label& lic =
            Text(w, &ui, std::string("Licence_") + c.what, {30, y}, c.licence, 3, {0.7f, 0.9f, 1, 1}, 2);
        lic.pivot = UIPivot::Left;
        lic.alignment = TextAlignment::Left;
        y -= 40;
    }
    Text(w, &ui, "Thanks", {0, y - 15}, "THANK YOU TO EVERYONE WHO MADE THESE LIBRARIES", 2, kInk, 2);
    Button& back = CaptionButton(w, &ui, "BackBtn", {0, -245}, "BACK", "ui_button", 2, 2, "ui_icon_back");
    back.controlName = "back";
    // The button is handed over after the component exists; CreditsScreen reads it in onStart, not
    // in onCreate.
    ui.addComponent<CreditsScreen>()->backBtn = &back;
}

}  // namespace

void RegisterCreditsScene() {
    Scenes::add(std::string(scene::Credits), BuildCreditsScene);
}

}  // namespace hl
