/*
 * Builds the level-jump screen in code and opens the level chosen there. The step buttons rewrite
 * the input label, and GO reads the same label, checks it, stores the world and level in StageData
 * and loads the scene of that name. The label is thus the only state the buttons and GO share.
 */
#include "services/Test.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/scene_names.h"
#include "platform/render/camera.h"
#include "platform/services/widget_builder.h"
#include "state/run_state.h"

namespace hl {

void Test::onCreate() {
    if (Button* b = goBt.get()) b->onClick.add(*this, [this] { OnClickGo(); });
    user.Init();
    user.SetTotalLife(1000);
}

void Test::OnClickGo() {
    text = uiInput ? uiInput->getText() : std::string{};
    // World: the first character; level: what follows the dash, one character or two.
    if (text.size() < 3 || text.size() > 4 || text[1] != '-' || !ParseLevelName(text)) {
        Log::error("devtest: '" + text + "' names no level; write world-level, e.g. 3-7 or 8-10");
        return;
    }
    StageData::worldStage = text[0] - '0';
    // "3-7" has three characters, so one is read after the dash, giving 7; "8-10" has four, so two
    // are read, giving 10. std::stoi throws on text that isn't a number, so this line relies on
    // the check above.
    StageData::level = std::stoi(text.substr(2, text.size() == 3 ? 1 : 2));
    world().loadScene(text);
}

namespace {

/// Steps the world or the level in the input text, wrapping round.
void Step(Label& input, bool worldPart, int by) {
    // Text that names no level counts as a default LevelId. Adding the count before taking the
    // remainder keeps the value from going negative: one step down from world 1 gives (1 - 1 - 1 +
    // count) % count + 1, which is the last world. A level that wraps leaves the world as it is.
    auto id = ParseLevelName(input.getText()).value_or(LevelId{});
    if (worldPart)
        id.world = (id.world - 1 + by + kWorldCount) % kWorldCount + 1;
    else
        id.level = (id.level - 1 + by + kLevelsPerWorld) % kLevelsPerWorld + 1;
    input.setText(LevelSceneName(id.world, id.level));
}

void BuildDeveloperScene(World& w) {
    using namespace widgets;
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>()->backgroundColor = {0.16f, 0.1f, 0.24f, 1};
    auto& root = Node(w, nullptr, "DevTest", {0, 0});
    Text(w, &root, "Title", {0, 250}, "DEVELOPER LEVEL JUMP", 4, kGold);
    Text(w, &root, "Note", {0, 190}, "THE RECORD IS RESET WITH 1000 LIVES", 2);
    auto& box = Node(w, &root, "InputBox", {0, 40});
    Box(w, &box, "Frame", {0, 0}, "ui_panel", {288, 144});
    Label& input = Text(w, &box, "Text", {0, 0}, "1-1", 6, kInk, 1);
    struct StepButton {
        const char* name;
        const char* caption;
        Vec2 at;
        bool worldPart;
        int by;
    };
    for (const StepButton& s : {StepButton{"WorldDown", "W-", {-300, 40}, true, -1},
                                StepButton{"WorldUp", "W+", {-300, -50}, true, 1},
                                StepButton{"LevelDown", "L-", {300, 40}, false, -1},
                                StepButton{"LevelUp", "L+", {300, -50}, false, 1}}) {
        Button& b = CaptionButton(w, &root, s.name, s.at, s.caption, "ui_button", 1.5f);
        Ref<Label> target(&input);
        // The handler holds its own copy of s, because the list it comes from ends with the loop.
        b.onClick.add([target, s] {
            if (Label* lb = target.get()) Step(*lb, s.worldPart, s.by);
        });
    }
    Button& go = CaptionButton(w, &root, "GoBtn", {0, -180}, "GO", "ui_button_green", 2, 1, "ui_icon_play");
    // The fields are filled in after the script is added, and onCreate connects GO through goBt,
    // so it must run later than these assignments.
    auto* test = root.addComponent<Test>();
    test->inputBox = &box;
    test->goBt = &go;
    test->uiInput = &input;
}

}  // namespace

void RegisterDeveloperScene() {
    Scenes::add(Test::kSceneName, BuildDeveloperScene);
}

}  // namespace hl
