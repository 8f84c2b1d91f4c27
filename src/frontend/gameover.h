#pragma once
// The game-over screen after the last life: with gameover_mode on it resets the run as it opens (world 1,
// level 1, 5 lives) and its exit goes to the title; with it off nothing is reset and exit goes to the menu.

#include "frame/script.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "state/user_data.h"

namespace hl {

class gameover final : public Script<gameover> {
  public:

    Ref<Button> exitBtn;
    bool gameover_mode = true;
    Ref<AudioSource> snd_gameover;
    UserData user;

    static void describe(ClassBuilder<gameover>& c) {
        c.name("gameover");
        c.field("exitBtn", &gameover::exitBtn);
        c.field("gameover_mode", &gameover::gameover_mode);
        c.field("snd_gameover", &gameover::snd_gameover);
        c.method("OnClickExit", &gameover::OnClickExit);
        c.method("Wait", &gameover::Wait);
    }

    void onCreate() override;
    void onStart() override { startSequence(Start()); }
    void OnClickExit();
    Sequence Wait();

  private:
    Sequence Start();
    bool leaving_ = false;
};

}  // namespace hl
