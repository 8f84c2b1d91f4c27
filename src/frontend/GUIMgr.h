#pragma once
// The title screen: starts the menu music, initialises the user record on the very first start, and leads
// to the main menu when play is pressed.

#include "frame/script.h"
#include "platform/ui/button.h"
#include "state/user_data.h"

namespace hl {

class GUIMgr final : public Script<GUIMgr> {
  public:

    Ref<Button> playBtn;
    bool isClick = false;
    UserData user;

    static void describe(ClassBuilder<GUIMgr>& c) {
        c.name("GUIMgr");
        c.field("playBtn", &GUIMgr::playBtn);
        c.field("isClick", &GUIMgr::isClick);
        c.method("OnClickPlay", &GUIMgr::OnClickPlay);
        c.method("Wait", &GUIMgr::Wait);
    }

    void onCreate() override;
    void onStart() override;
    void OnClickPlay();
    Sequence Wait();

  private:
    void StartMusic(GameObject* bgm);
};

}  // namespace hl
