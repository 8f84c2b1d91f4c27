#pragma once
// Who counts as the player for a contact, and one touch per player object.
//
// Hazards react only to "Player"; everything that helps the player (coins, boxes, stomp zones, emitters)
// takes "UNDEAD" as well. The player's object carries several colliders (body box, foot circle), each of
// which enters a trigger on its own; a rule that must run once per touch (a stomp that bounces the player, a
// kill) asks PlayerTouches whether this is the first of the player's colliders to come in. Without it, the
// foot's stomp bounce would be read as a deadly side contact when the body box enters a step later.

#include <string_view>
#include <vector>

#include "frame/game_object.h"
#include "frame/ref.h"
#include "game/tags.h"

namespace hl {

inline bool IsPlayer(const GameObject& go) {
    return go.compareTag(tag::Player);
}
inline bool IsPlayerOrUndead(const GameObject& go) {
    return go.compareTag(tag::Player) || go.compareTag(tag::UNDEAD);
}

/// Counts colliders of each object inside a trigger; enter() is true for the first one of an object.
class PlayerTouches {
  public:
    bool enter(GameObject& go) {
        for (auto& e : inside_)
            if (e.object == &go) return ++e.count == 1;
        inside_.push_back({Ref<GameObject>(go), 1});
        return true;
    }
    /// True when the last collider of that object has left.
    bool leave(GameObject& go) {
        for (size_t i = 0; i < inside_.size(); ++i) {
            if (inside_[i].object == &go && --inside_[i].count <= 0) {
                inside_.erase(inside_.begin() + long(i));
                return true;
            }
        }
        return false;
    }
    void clear() { inside_.clear(); }

  private:
    struct Entry {
        Ref<GameObject> object;
        int count = 0;
    };
    std::vector<Entry> inside_;
};

}  // namespace hl
