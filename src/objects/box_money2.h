#pragma once
// BoxMoney2: the multi-purpose box, hit from below only.
// - Timed box (`count_mode`): a hit uncovers `money` (a group of coins) and counts down on the box's face
//   ("boxB1".."boxB5", 0.7 s a step); then the coins hide again and the box is spent ("object_boxC") or, with
//   `continue_mode`, armed again ("object_boxA").
// - Bump box: answers `index` hits with a bump and a sound, then ignores the player. It pays nothing itself.

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {

class BoxMoney2 final : public Script<BoxMoney2> {
  public:
    Ref<GameObject> money;  ///< the coins a timed box shows during its countdown
    bool isMoving = false;
    float m_time = 0;
    bool isFirst = true;  ///< a timed box is armed
    Vec3 obj_position;    ///< home, taken before the first frame
    AudioClipRef snd_moneybox;
    bool count_mode = true;  ///< true: timed box; false: bump box
    Ref<Animator> anim;
    Ref<SpriteRenderer> sprite;
    int countTime = 4;    ///< countdown steps shown: 5 or more shows five, 4 four, 3 three, 2 or less none
    int index = 0;        ///< bump box: hits it answers
    int touch_count = 0;  ///< bump box: hits answered so far
    bool continue_mode = false;
    AudioClipRef snd_countdown;

    static constexpr const char* kArmedClip = "object_boxA";
    static constexpr const char* kSpentClip = "object_boxC";

    static void describe(ClassBuilder<BoxMoney2>& c) {
        c.name("BoxMoney2");
        c.field("money", &BoxMoney2::money);
        c.field("isMoving", &BoxMoney2::isMoving);
        c.field("m_time", &BoxMoney2::m_time);
        c.field("isFirst", &BoxMoney2::isFirst);
        c.field("obj_position", &BoxMoney2::obj_position);
        c.field("snd_moneybox", &BoxMoney2::snd_moneybox);
        c.field("count_mode", &BoxMoney2::count_mode);
        c.field("anim", &BoxMoney2::anim);
        c.field("sprite", &BoxMoney2::sprite);
        c.field("countTime", &BoxMoney2::countTime);
        c.field("index", &BoxMoney2::index);
        c.field("touch_count", &BoxMoney2::touch_count);
        c.field("continue_mode", &BoxMoney2::continue_mode);
        c.field("snd_countdown", &BoxMoney2::snd_countdown);
        c.method("Moving", &BoxMoney2::Moving);
        c.method("CheckCount", &BoxMoney2::CheckCount);
    }

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onContactBegin(const Contact& contact) override;
    Sequence Moving();
    Sequence CheckCount();
};

}  // namespace hl
