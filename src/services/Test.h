#pragma once
// The developer's level jump: a text naming a level ("3-7", "8-10") and a button that opens it directly.
// Opening this screen resets the record and gives 1000 lives, so it is reachable only with the game's
// developer option (RegisterDeveloperScene, scene "devtest").

#include <string>

#include "frame/script.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "state/user_data.h"

namespace hl {

class Test final : public Script<Test> {
  public:
    static constexpr const char* kSceneName = "devtest";

    Ref<GameObject> inputBox;
    Ref<Button> goBt;
    /// The input's text: the level to open.
    Ref<Label> uiInput;
    UserData user;
    std::string text;

    static void describe(ClassBuilder<Test>& c) {
        c.name("Test");
        c.field("inputBox", &Test::inputBox);
        c.field("goBt", &Test::goBt);
        c.field("uiInput", &Test::uiInput);
        c.method("OnClickGo", &Test::OnClickGo);
    }

    void onCreate() override;
    void OnClickGo();
};

/// The "devtest" scene: the level text with buttons that step the world and the level, and GO.
void RegisterDeveloperScene();

}  // namespace hl
