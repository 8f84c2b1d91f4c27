#pragma once
// The extra-life popup: the stage manager shows it for each life earned from coins, and it hides itself 2 s
// later. A second life earned while it shows does not hold it longer (it is already active).

#include "frame/script.h"

namespace hl {

class lifeUI final : public Script<lifeUI> {
  public:
    static void describe(ClassBuilder<lifeUI>& c) {
        c.name("lifeUI");
        c.method("CheckTime", &lifeUI::CheckTime);
    }

    void onEnable() override;
    Sequence CheckTime();
};

}  // namespace hl
