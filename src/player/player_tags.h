#pragma once
// The player's two tags: "Player" (open to harm) and "UNDEAD" (blinking after a hit, or timed out). Scripts
// that carry, push, reward or sound for the player accept either.

#include "frame/game_object.h"
#include "frame/tags.h"

namespace hl {

inline bool IsPlayerTagged(const GameObject& go) {
    return go.compareTag(tag::Player) || go.compareTag(tag::UNDEAD);
}

}  // namespace hl
