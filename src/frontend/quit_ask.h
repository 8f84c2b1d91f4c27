#pragma once
// The title's way out: Escape, the pad's B or the QUIT button asks "QUIT THE GAME?" on a modal screen; YES
// ends the program, NO (or Escape again) goes back to the title.

#include "frame/script.h"

namespace hl {

class QuitAsk final : public Script<QuitAsk> {
  public:
    static void describe(ClassBuilder<QuitAsk>& c) {
        c.name("QuitAsk");
        c.method("OnClickQuit", &QuitAsk::OnClickQuit);
        c.method("OnClickYes", &QuitAsk::OnClickYes);
        c.method("OnClickNo", &QuitAsk::OnClickNo);
    }
    void OnClickQuit();
    void OnClickYes();
    void OnClickNo();
    bool asking() const { return panel_ != nullptr; }

  private:
    Ref<GameObject> panel_;
};

}  // namespace hl
