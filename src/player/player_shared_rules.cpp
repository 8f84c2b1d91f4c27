/*
 * Runs the heart-break blink as a coroutine, tagged UNDEAD for its 1.5 s.
 */
#include "player/player_shared_rules.h"

namespace hl::player_rules {

Sequence HeartBreak(HeartBreakParts p) {
    p.isDamage = true;
    if (UISprite* heart = p.heart_sprite.get()) heart->spriteName = "heart_break";
    p.body.setTag(tag::UNDEAD);
    for (int i = 0; i < 30; ++i) {
        co_await wait(0.05f);
        if (i == 10) p.isDamage = false;
        // The last step, 29, is odd, so the sprite ends visible.
        if (SpriteRenderer* s = p.player_sprite.get()) s->setEnabled(i % 2 == 1);
    }
    p.heart_life = 0;
    p.body.setTag(tag::Player);
    if (UISprite* heart = p.heart_sprite.get()) heart->setAlpha(0);
}

}  // namespace hl::player_rules
