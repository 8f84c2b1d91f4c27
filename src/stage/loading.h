#pragma once
// The loading screen: an animated "LOADING" label, and after half a second the asynchronous load of the level
// scene named by loading::str.

#include "frame/script.h"
#include "platform/ui/label.h"
#include "state/run_state.h"

namespace hl {

class loading final : public Script<loading>, public LoadingRunState {
  public:

    Ref<Label> loadingLb;
    float l_time = 0;
    bool textLoading_mode = true;

    static void describe(ClassBuilder<loading>& c) {
        c.name("loading");
        c.field("loadingLb", &loading::loadingLb);
        c.field("l_time", &loading::l_time);
        c.field("textLoading_mode", &loading::textLoading_mode);
    }

    /// The text that follows `text` in the label's cycle; other texts stay as they are.
    static std::string NextLoadingText(const std::string& text);

    void onStart() override;
    void onFrame() override;

  private:
    Sequence LoadNext();
};

/// Opening a level: remember its scene name and show the loading screen at once.
void OpenLevel(World& world, int worldNumber, int level);

}  // namespace hl
