// Coins and coin boxes on a headless stage, and the pooled pickup effect that recycles itself.

#include "enemies/stage_world.h"
#include "game/effect_control.h"
#include "objects/box_money.h"
#include "objects/box_money2.h"
#include "objects/money.h"
#include "objects/moving_money.h"
#include "objects/object_templates.h"

namespace hl::test {
namespace {

// Sends the player's body into coins and coin boxes at a set speed and reads the outcome from the
// run state, the scripts' own fields and the sounds heard. The constructor registers the object
// templates that the tests then spawn by name. A box's settings are written between its spawning
// and the first step, and start positions and speeds are picked so that the contact falls inside
// the steps that follow. The money counters and the life flag are static, so they carry over
// between the cases of one test unless they are reset.
struct CoinTest : StageWorld {
    CoinTest() { RegisterObjectTemplates(); }
};

TEST_F(CoinTest, PlayerAndUndeadTakeCoinsButNotWhileTheStageIsLost) {
    struct Case {
        const char* tag;
        bool lost;
        bool taken;
    };
    for (const Case c :
         {Case{"Player", false, true}, Case{"UNDEAD", false, true}, Case{"Player", true, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.lost ? " lost" : ""));
        ResetRunState();
        // One short of the hundred: a coin taken makes 99 + 1 = 100, which shows as a count of 0
        // with increaseLife set, while a coin left alone keeps 99.
        ManagerRunState::currentMoney = 99;
        if (c.lost) ManagerRunState::state = ManagerRunState::STATE::LOST;
        Ref<GameObject> coin = spawn(tmpl::coin, {0, 0.5f, 0});
        step();
        // At 3 units a second the 15 frames below, 0.3 s, cover 0.9 units, which takes the body
        // from x = 0.6 right across the coin at 0.
        player({0.6f, 0.5f}, {-3, 0});
        playerBody->gameObject().setTag(c.tag);
        step(15);
        EXPECT_EQ(!coin, c.taken);  // a coin placed in the level is destroyed when taken
        EXPECT_EQ(ManagerRunState::increaseLife, c.taken);
        EXPECT_EQ(ManagerRunState::currentMoney, c.taken ? 0 : 99);
        EXPECT_EQ(activeNamed(tmpl::fx_coin), c.taken ? 1 : 0);
        world.destroy(playerBody->gameObject());
        if (coin) world.destroy(*coin);
        seconds(0.5f);  // the pickup effect lives its clip's length, then waits in the pool
        EXPECT_EQ(activeNamed(tmpl::fx_coin), 0);
    }
    EXPECT_EQ(ObjectPool::Count(*EffectTemplate(world, tmpl::fx_coin)), 1);  // one copy served both pickups
    EXPECT_EQ(sounded("snd_money"), 2);
}

TEST_F(CoinTest, ACoinAnimatesOnlyOnScreenAndOneWithoutAnimatorSaysSo) {
    Money& near = spawnScript<Money>(tmpl::coin, {0, 1, 0});
    Money& far = spawnScript<Money>(tmpl::coin, {30, 1, 0});
    step(2);
    EXPECT_TRUE(near.animator->enabled());
    EXPECT_FALSE(far.animator->enabled());
    GameObject& bare = world.createObject("bare coin");
    // No step follows, so the message has to be logged while the component is being added.
    bare.addComponent<Money>();
    EXPECT_TRUE(Log::contains("Coin - Assign animator in the inspector before proceeding."));
}

TEST_F(CoinTest, ACoinBoxHitFromBelowPaysTwoBumpsAndIsUsedForGood) {
    // The box pays two coins, 98 + 2 = 100, so currentMoney rolls over to 0 and increaseLife is
    // set, while totalMoney reads 2.
    ManagerRunState::currentMoney = 98;
    GameObject& box = *spawn(tmpl::box_coin, {0, 1, 0});
    auto& b = *box.getComponent<BoxMoney>();
    step();
    player({0, 0.5f}, {0, 4});
    step(8);
    EXPECT_EQ(b.direction, 2);
    EXPECT_FALSE(b.isFirst);
    EXPECT_EQ(box.layer(), Layers::UsedObject);
    EXPECT_TRUE(ManagerRunState::increaseLife);
    EXPECT_EQ(ManagerRunState::currentMoney, 0);
    EXPECT_EQ(ManagerRunState::totalMoney, 2);
    EXPECT_FALSE(b.money->activeSelf());
    EXPECT_TRUE(b.expEat->activeSelf());
    EXPECT_LT(playerBody->velocity().y, 0.0f);  // knocked back down
    EXPECT_EQ(sounded("snd_moneybox"), 1);
    seconds(0.5f);
    EXPECT_FALSE(b.isMoving);
    EXPECT_FLOAT_EQ(box.transform().position().y, 1.0f);  // home again, exactly
    playerBody->transform().setPosition({0, 0.5f});
    playerBody->setVelocity({0, 4});
    step(8);
    EXPECT_EQ(ManagerRunState::totalMoney, 2);  // never pays again
}

TEST_F(CoinTest, LandingOnACoinBoxThrowsThePlayerUpAndTheBoxDipsAndReturns) {
    GameObject& box = *spawn(tmpl::box_coin, {0, 1, 0});
    step();
    player({0, 1.4f}, {0, -3});
    float lowest = 1;
    bool thrown = false;
    for (int i = 0; i < 20; ++i) {
        step();
        // Dip and throw are both gathered frame by frame, because the box is home again by the end
        // and the upward speed may last only a few frames.
        lowest = std::min(lowest, box.transform().position().y);
        thrown |= playerBody->velocity().y > 2.9f;
    }
    EXPECT_TRUE(thrown);
    EXPECT_LT(lowest, 0.95f);
    EXPECT_FLOAT_EQ(box.transform().position().y, 1.0f);
    EXPECT_EQ(ManagerRunState::totalMoney, 2);
}

TEST_F(CoinTest, ATimedBoxUncoversItsCoinsForItsCountdownThenIsSpentOrArmedAgain) {
    struct Case {
        int countTime;
        bool continueMode;
        float shown;  // seconds the coins stay
    };
    // The times are 0.7 s a count: 4 x 0.7 = 2.8 and 5 x 0.7 = 3.5. A count of 2 is expected to
    // uncover nothing, so that case takes the else branch.
    for (const Case c : {Case{4, false, 2.8f}, Case{5, true, 3.5f}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.countTime);
        GameObject& box = *spawn(tmpl::box_timed, {0, 1, 0});
        auto& b = *box.getComponent<BoxMoney2>();
        b.countTime = c.countTime;
        b.continue_mode = c.continueMode;
        step();
        EXPECT_FALSE(b.money->activeSelf());
        player({0, 0.5f}, {0, 4});
        step(8);
        if (c.shown > 0) {
            EXPECT_TRUE(b.money->activeSelf());
            EXPECT_EQ(b.sprite->sprite, c.countTime >= 5 ? "boxB1" : "boxB2");
            playerBody->transform().setPosition({0, 0.5f});  // a hit during the countdown does nothing
            playerBody->setVelocity({0, 4});
            step(8);
            // For a count of 4 this ends 0.16 + 0.16 + 2.35 = 2.67 s after the player was placed,
            // before the 2.8 s are up. The first hit comes at most 0.16 s in, so the countdown is
            // over by 2.96 s, and the 0.3 s below reach 2.97 s.
            seconds(c.shown - 0.45f);
            EXPECT_TRUE(b.money->activeSelf());
            EXPECT_EQ(b.sprite->sprite, "boxB5");
            seconds(0.3f);
        } else {
            step();
        }
        EXPECT_FALSE(b.money->activeSelf());
        EXPECT_EQ(b.anim->currentClip(), c.continueMode ? "object_boxA" : "object_boxC");
        EXPECT_EQ(b.isFirst, c.continueMode);
        EXPECT_EQ(sounded("snd_moneybox"), 1);
        world.destroy(playerBody->gameObject());
        world.destroy(box);
        step();
        // Each case expects exactly one snd_moneybox, so the clips still held by the effect
        // sources are cleared before the next.
        for (auto& s : sounds->efxSource) s->setClip(ClipPtr{});
    }
}

TEST_F(CoinTest, ABumpBoxAnswersItsIndexOfHitsFromBelowThenStaysStill) {
    GameObject& box = *spawn(tmpl::box_bump, {0, 1, 0});
    auto& b = *box.getComponent<BoxMoney2>();
    step();
    player({0, 0.5f});
    for (int hit = 0; hit < 5; ++hit) {
        playerBody->transform().setPosition({0, 0.5f});
        playerBody->setVelocity({0, 4});
        step(8);
        seconds(0.4f);
    }
    EXPECT_EQ(b.touch_count, 3);
    EXPECT_EQ(sounded("snd_moneybox"), 3);
    EXPECT_EQ(ManagerRunState::totalMoney, 0);
    EXPECT_FLOAT_EQ(box.transform().position().y, 1.0f);
}

TEST_F(CoinTest, AMovingCoinSlidesBackAndForthBetweenTurningMarkers) {
    marker(-0.5f, 1);
    marker(0.5f, 1);
    Money& m = spawnScript<Money>(tmpl::coin_moving, {0, 1, 0});
    float minX = 0, maxX = 0;
    for (int i = 0; i < 300; ++i) {
        step();
        minX = std::min(minX, m.transform().position().x);
        maxX = std::max(maxX, m.transform().position().x);
    }
    EXPECT_LT(minX, -0.2f);
    EXPECT_GT(maxX, 0.2f);
    // The coin turns on touching a marker, before its centre gets to the marker's at 0.5 either
    // side.
    EXPECT_GT(minX, -0.45f);
    EXPECT_LT(maxX, 0.45f);
}

TEST_F(CoinTest, AClearCoinSinksToTheCameraThenSwitchesOff) {
    GameObject& c = world.createObject("clear coin");
    c.transform().setPosition({0, 2.6f});
    c.addComponent<clearMoney>();
    // At 2 units a second, 0.26 s takes it from 2.6 to 2.08. The 0.48 left down to 1.6 needs
    // another 0.24 s, well within the next half second.
    seconds(0.26f);
    EXPECT_NEAR(c.transform().position().y, 2.08f, 0.05f);
    seconds(0.5f);
    EXPECT_FALSE(c.activeSelf());
    EXPECT_LE(c.transform().position().y, 1.6f);
}

}  // namespace
}  // namespace hl::test
