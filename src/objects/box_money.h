#pragma once
// BoxMoney: the single-use coin box. The first touch of the player from any side pays 2 coins, shows the
// payout (`expEat` on, `money` off), pushes the player away from the box, bumps the box, and moves
// `obj_collision` to layer 8 (used objects). It never pays again.

#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class BoxMoney final : public Script<BoxMoney> {
  public:
    Ref<GameObject> expEat;  ///< switched on at the payout
    Ref<GameObject> money;   ///< switched off at the payout
    bool isMoving = false;   ///< the bump is running
    float m_time = 0;        ///< seconds since the bump began
    bool isFirst = true;     ///< not paid out yet
    Vec3 obj_position;       ///< home, taken before the first frame
    AudioClipRef snd_moneybox;
    int direction = 0;              ///< the player's side: 1 above, 2 below, 3 right, 4 left, 0 none
    Ref<GameObject> obj_collision;  ///< moved to layer 8 at the payout

    static void describe(ClassBuilder<BoxMoney>& c) {
        c.name("BoxMoney");
        c.field("expEat", &BoxMoney::expEat);
        c.field("money", &BoxMoney::money);
        c.field("isMoving", &BoxMoney::isMoving);
        c.field("m_time", &BoxMoney::m_time);
        c.field("isFirst", &BoxMoney::isFirst);
        c.field("obj_position", &BoxMoney::obj_position);
        c.field("snd_moneybox", &BoxMoney::snd_moneybox);
        c.field("direction", &BoxMoney::direction);
        c.field("obj_collision", &BoxMoney::obj_collision);
        c.method("Moving", &BoxMoney::Moving);
    }

    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    Sequence Moving();
};

}  // namespace hl
