/*
 * One clock, obj_time, picks the sprite and height for each second of the cycle, after an optional
 * delay. Contacts only make a sound and do not affect the cycle.
 */
#include "objects/object16.h"

#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "frame/contact.h"
#include "frame/world.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {

void Object16::onCreate() {
    sprite = gameObject().getComponent<SpriteRenderer>();
}

void Object16::show(const char* name) {
    if (SpriteRenderer* r = sprite.get()) r->sprite = name;
}

void Object16::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (delay_mode) {
        d_time += dt;
        if (d_time > delay_time) delay_mode = false;
        return;
    }
    // The clock is a registered field, so platforms can start out of phase: one set to 2.5 begins
    // in the away second.
    obj_time += dt;
    const float x = transform().position().x;
    const float t = obj_time;
    if (t < 1) {
        show(kShown);
    } else if (t < 2) {
        show(kWarning);
    } else if (t < 3) {
        transform().setPosition({x, kAwayHeight, 0});
    } else if (t < 4) {
        show(kWarning);
        transform().setPosition({x, y, 0});
    } else {
        // A long frame may have jumped past the return: home again in any case.
        transform().setPosition({x, y, 0});
        // Exactly 4 waits one more frame; restarting from 0 drops any overshoot, so a cycle lasts
        // slightly over 4 seconds.
        if (t > 4) obj_time = 0;
    }
}

void Object16::onContactBegin(const Contact& contact) {
    if (!contact.gameObject || !IsPlayerOrUndead(*contact.gameObject)) return;
    if (ManagerRunState::isSound && isSoundOn) PlayEffect(snd_obj);
}

}  // namespace hl
