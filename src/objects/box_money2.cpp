/*
 * Runs two kinds of box off one contact handler. A hit from below starts Moving in both; a timed
 * box also starts CheckCount, which runs beside the bump and decides through isFirst whether the
 * box can be hit again.
 */
#include "objects/box_money2.h"

#include "frame/contact.h"
#include "frame/world.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "objects/box_bump.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void BoxMoney2::onCreate() {
    sprite = gameObject().getComponent<SpriteRenderer>();
    anim = gameObject().getComponent<Animator>();
    if (count_mode) {
        if (GameObject* m = money.get()) m->setActive(false);
    }
}

void BoxMoney2::onStart() {
    obj_position = transform().position();
}

// A bump cut short leaves its time behind; with that cleared here, the next one gets its full
// outward 0.1 s.
void BoxMoney2::onDisable() {
    m_time = 0;
    isMoving = false;
}

void BoxMoney2::onContactBegin(const Contact& contact) {
    if (!contact.gameObject || !IsPlayerOrUndead(*contact.gameObject)) return;
    const bool below = contact.gameObject->transform().position().y < obj_position.y - 0.1f;
    if (!below) return;
    // With index 3, the hits that find touch_count at 0, 1 and 2 are answered and the fourth is
    // ignored.
    const bool answers = count_mode ? isFirst : touch_count < index;
    if (!answers) return;
    if (Rigidbody2D* rb = contact.rigidbody) rb->setVelocity({rb->velocity().x, -1});
    if (ManagerRunState::isSound) PlayEffect(snd_moneybox);
    isFirst = false;
    if (count_mode) {
        if (GameObject* m = money.get()) m->setActive(true);
        startSequence("Moving");
        startSequence("CheckCount");
    } else {
        ++touch_count;
        startSequence("Moving");
    }
}

Sequence BoxMoney2::Moving() {
    isMoving = true;
    while (isMoving) {
        if (box::BumpFrame(transform(), obj_position, 2, m_time, world().time().deltaTime)) isMoving = false;
        co_await nextFrame();
    }
}

Sequence BoxMoney2::CheckCount() {
    if (Animator* a = anim.get()) a->Stop();
    auto step = [this](const char* face) {
        if (ManagerRunState::isSound) PlayEffect(snd_countdown);
        if (SpriteRenderer* s = sprite.get()) s->sprite = face;
    };
    // countTime picks where the chain is entered, and the later steps follow: 4 skips boxB1 and
    // shows boxB2 to boxB5, 4 x 0.7 = 2.8 s; 2 or less hides the coins at once.
    if (countTime >= 5) {
        step("boxB1");
        co_await wait(0.7f);
    }
    if (countTime >= 4) {
        step("boxB2");
        co_await wait(0.7f);
    }
    if (countTime >= 3) {
        for (const char* face : {"boxB3", "boxB4", "boxB5"}) {
            step(face);
            co_await wait(0.7f);
        }
    }
    if (GameObject* m = money.get()) m->setActive(false);
    const char* clip = kSpentClip;
    if (continue_mode) {
        isFirst = true;
        clip = kArmedClip;
    }
    if (Animator* a = anim.get(); a && !a->IsPlaying(clip)) a->Play(clip);
    co_await nextFrame();
}

}  // namespace hl
