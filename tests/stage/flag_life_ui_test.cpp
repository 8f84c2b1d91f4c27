// The goal flag's messages and the extra-life popup's own timing.

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/animator.h"
#include "stage/Flag.h"
#include "stage/lifeUI.h"

namespace hl {
namespace {

// The listeners of a test append here as "object:message" in the order of delivery, so comparing
// the whole vector checks receiver, message and order at once. It outlives a test, so the fixture
// empties it before each one.
std::vector<std::string> g_heard;

struct Listener : Script<Listener> {
    static void describe(ClassBuilder<Listener>& c) {
        c.name("FlagListener");
        c.method(msg::CheckChoiceLife, &Listener::Check);
        c.method(msg::PlayerArrive, &Listener::Arrive);
    }
    void Check() { g_heard.push_back(gameObject().name() + ":CheckChoiceLife"); }
    void Arrive() { g_heard.push_back(gameObject().name() + ":PlayerArrive"); }
};

struct FlagTest : ::testing::Test {
    FlagTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        g_heard.clear();
        // The flag's message to the stage goes to the object of this name, so it must exist and
        // listen before an entry.
        world.createObject("GameManager").addComponent<Listener>();
        GameObject& f = world.createObject("Flag");
        f.addComponent<Animator>();
        flag = f.addComponent<Flag>();
    }
    // The partner listens too, which shows what the entering object itself is sent, PlayerArrive
    // for the runner.
    Collider2D& partner(const std::string& name, std::string_view tag) {
        GameObject& go = world.createObject(name);
        go.setTag(tag);
        go.addComponent<Listener>();
        return *go.addComponent<BoxCollider2D>();
    }
    World world;
    Flag* flag = nullptr;
};

TEST_F(FlagTest, ThePlayerOrItsUndeadSelfClearsTheStageOnEveryEntryAndNothingElseDoes) {
    flag->onTriggerEnter(partner("enemy", "ENEMY"));
    EXPECT_TRUE(g_heard.empty());
    EXPECT_FALSE(Log::contains("ChoiceLife"));

    Collider2D& runner = partner("runner", "Player");
    flag->onTriggerEnter(runner);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"GameManager:CheckChoiceLife", "runner:PlayerArrive"}));
    EXPECT_TRUE(Log::contains("ChoiceLife"));
    // The flag keeps no latch: two messages for the first entry, two for the second and two for
    // the UNDEAD partner make six.
    flag->onTriggerEnter(runner);
    flag->onTriggerEnter(partner("blinking", "UNDEAD"));
    EXPECT_EQ(g_heard.size(), 6u);
}

TEST_F(FlagTest, TheFlagWavesOnlyInView) {
    ASSERT_TRUE(flag->anim);
    flag->onBecameInvisible();
    EXPECT_FALSE(flag->anim->enabled());
    flag->onBecameVisible();
    EXPECT_TRUE(flag->anim->enabled());
}

TEST(LifeUiTest, ThePopupHidesTwoSecondsAfterItsFirstShowing) {
    World world;
    GameObject& popup = world.createObject("LifeUI");
    popup.setActive(false);
    popup.addComponent<lifeUI>();
    popup.setActive(true);
    world.frames(60);       // 1 s
    popup.setActive(true);  // a second life while it shows: already active, no new 2 s
    // 60 + 59 frames are just short of 2 s and 3 more pass it. A timer restarted by the second
    // setActive would still show the popup then.
    world.frames(59);
    EXPECT_TRUE(popup.activeSelf());
    world.frames(3);
    EXPECT_FALSE(popup.activeSelf());
}

}  // namespace
}  // namespace hl
