#include "game/pause_broadcast.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/tags.h"

namespace hl {

void PauseBroadcast(World& world) {
    // All four lists are taken before any message goes out, so a receiver that changes tags or activates
    // objects does not change who is paused.
    const auto enemies = world.findWithTag(tag::ENEMY);
    const auto objects = world.findWithTag(tag::OBJECT);
    const auto bullets = world.findWithTag(tag::BULLET);
    const auto creators = world.findWithTag(tag::CREATE);
    auto send = [&](const std::vector<GameObject*>& list, std::string_view message) {
        for (GameObject* go : list) {
            Ref<GameObject> alive(go);
            if (alive) world.sendMessage(*go, message);
        }
    };
    send(creators, msg::PauseCreate);
    send(enemies, msg::PauseEnemy);
    send(objects, msg::PauseObject);
    send(bullets, msg::PauseBullet);
}

}  // namespace hl
