// The pause broadcast: every active spawner, enemy, moving object and shot hears its own message, in that order.

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frame/script.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/pause_broadcast.h"

namespace hl::test {
namespace {

// Fills a world with tagged objects whose script answers four pause messages by adding a line to a
// shared list, so one broadcast leaves a record of who was reached and in what order. The list is
// a function static that outlives the test body, so it is cleared before use.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

struct Pausable : Script<Pausable> {
    std::string id;
    static void describe(ClassBuilder<Pausable>& c) {
        c.name("Pausable");
        c.method(msg::PauseEnemy, &Pausable::Pause);
        c.method(msg::PauseObject, &Pausable::Pause);
        c.method(msg::PauseBullet, &Pausable::Pause);
        c.method(msg::PauseCreate, &Pausable::Pause);
    }
    // The line carries the object's tag rather than the message, since the four messages land in
    // this one method.
    void Pause() { calls().push_back(id + " paused by " + gameObject().tag()); }
};

using Calls = std::vector<std::string>;

TEST(PauseBroadcast, GoesToActiveTaggedObjectsInItsOrder) {
    Log::setEcho(false);
    calls().clear();
    World world;
    auto make = [&](const char* name, const char* tag, bool active) {
        auto& go = world.createObject(name);
        go.setTag(tag);
        go.addComponent<Pausable>()->id = name;
        go.setActive(active);
    };
    // Made in a different order from the one expected below, so creation order cannot pass for the
    // broadcast's.
    make("bullet", "BULLET", true);
    make("enemy", "ENEMY", true);
    make("pooled enemy", "ENEMY", false);
    make("spawner", "CREATE", true);
    make("lift", "OBJECT", true);
    PauseBroadcast(world);
    EXPECT_EQ(calls(), (Calls{"spawner paused by CREATE", "enemy paused by ENEMY", "lift paused by OBJECT",
                              "bullet paused by BULLET"}));
}

}  // namespace
}  // namespace hl::test
