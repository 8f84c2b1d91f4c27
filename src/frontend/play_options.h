#pragma once
// The options' second page, "SPEED RUN & ASSISTS": the speed-run timer and the three assists, each a switch
// saved in the record at once (SpeedRunRecord). The options panel's button opens it in the options panel's
// place; its BACK button (or the back key) returns to the options.

#include "frame/script.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace hl {

class PlayOptions final : public Script<PlayOptions> {
  public:
    Ref<Toggle> timerToggle, slowerToggle, heartsToggle, noCountdownToggle;
    Ref<Button> openBtn, backBtn;
    /// The options panel this page stands in for while it is open.
    Ref<GameObject> optionUI;

    static void describe(ClassBuilder<PlayOptions>& c);

    void onStart() override;
    void OnClickOpen();
    void OnClickBack();
    void OnChangeOption();

  private:
    void load();
};

/// The assist mark by the main menu's total time, named "RunAssistMark" under `parent`: shown while the run
/// in play has been played with an assist.
void AddRunAssistMark(World& w, GameObject& parent, Vec2 at);

/// Builds the page, off screen until `openBtn` (on the options panel `optionUI`) opens it.
void BuildPlayOptionsPage(World& w, GameObject& optionUI, Button& openBtn);

}  // namespace hl
