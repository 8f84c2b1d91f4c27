#pragma once
// The dust puff behind the running player. It lives 0.3 s and then hands itself to the object pool; the
// runner makes no pool for it, so the hand-back destroys the copy.

#include "frame/script.h"

namespace hl {

class PlayerHide final : public Script<PlayerHide> {
  public:
    static constexpr float kLifetime = 0.3f;

    static void describe(ClassBuilder<PlayerHide>& c);
    void onStart() override;

  private:
    Sequence Vanish();
};

}  // namespace hl
