// Switched blocks, the spring, the gate pair and the lever bridge.

#include "game/pause_broadcast.h"
#include "objects/object12.h"
#include "objects/object18.h"
#include "objects/object21.h"
#include "objects/object22.h"
#include "objects/object3.h"
#include "objects/object8.h"
#include "objects/stage_objects_fixture.h"
#include "objects/stage_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"

namespace hl::test {
namespace {

// The lever bridges as this module builds them (the game adds the carrier to the bridge).
constexpr std::string_view kLever = "test_lever_bridge", kTurningLever = "test_lever_bridge_turning";

struct Devices : StageObjects {
    Devices() {
        Templates::add(std::string(kLever), [](GameObject& root) { BuildLeverBridge(root, false); });
        Templates::add(std::string(kTurningLever), [](GameObject& root) { BuildLeverBridge(root, true); });
    }
    template <class T>
    static std::string lit(const T& o, int count) {
        std::string s;
        for (int k = 0; k < count; ++k) s += o.obj[size_t(k)] && o.obj[size_t(k)]->activeSelf() ? '#' : '.';
        return s;
    }
    /// The patterns shown one after another over `secs`, each once, starting with the one shown now.
    template <class T>
    std::vector<std::string> patterns(const T& o, int count, float secs) {
        std::vector<std::string> out{lit(o, count)};
        for (int f = 0; f < int(secs / kFrame); ++f) {
            step();
            if (lit(o, count) != out.back()) out.push_back(lit(o, count));
        }
        return out;
    }
};

TEST_F(Devices, TheSequencerWaitsItsDelayThenShowsOneObjectASecondRoundAndRound) {
    auto& o = spawnScript<Object3>(tmpl::block_sequence, {0, 1, 0});
    o.delay_time = 2;
    std::vector<std::string> seen;
    for (int s = 0; s < 9; ++s) {
        seconds(0.5f);
        seen.push_back(lit(o, 5));
        seconds(0.5f);
    }
    // Sampled half-way through each second: slot 0 until about 3 s, then one a second.
    EXPECT_EQ(seen, (std::vector<std::string>{"#....", "#....", "#....", ".#...", "..#..", "...#.", "....#",
                                              "#....", ".#..."}));
}

TEST_F(Devices, AnEmptySlotIsAGapInTheRhythmNotACrash) {
    auto& o = spawnScript<Object3>(tmpl::block_sequence, {0, 1, 0});
    world.destroy(*o.obj[2]);
    seconds(6.5f);
    EXPECT_EQ(o.index, 1);
    EXPECT_EQ(lit(o, 5), ".#...");
}

TEST_F(Devices, TheRingMovesItsWindowOfFiveOneSlotAStepAndComesBackAfterAFullTurn) {
    auto& o = spawnScript<Object8>(tmpl::block_ring, {0, 1.6f, 0});
    const std::string start = "#####" + std::string(25, '.');
    seconds(0.4f);
    EXPECT_EQ(lit(o, 30), start);
    seconds(0.3f);  // the first step, after half a second, changes nothing to see
    EXPECT_EQ(lit(o, 30), start);
    const auto seen = patterns(o, 30, 16);
    ASSERT_GE(seen.size(), 31u);
    EXPECT_EQ(seen[1], ".#####" + std::string(24, '.'));
    EXPECT_EQ(seen[29], "####" + std::string(25, '.') + "#");  // round past the end of the ring
    EXPECT_EQ(seen[30], start);
}

TEST_F(Devices, ARingOfFewerObjectsUsesItsOwnSize) {
    GameObject* t = world.loadTemplate(tmpl::block_ring);
    t->getComponent<Object8>()->index = 8;  // as a level file sets it before the copy is made
    auto& o = spawnScript<Object8>(tmpl::block_ring, {0, 1.6f, 0});
    t->getComponent<Object8>()->index = 30;
    const auto seen = patterns(o, 30, 5);
    const std::string rest(22, '.');
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(seen[0], "#####..." + rest);
    EXPECT_EQ(seen[3], "...#####" + rest);
    EXPECT_EQ(seen[4], "#...####" + rest);
    EXPECT_EQ(seen[8], "#####..." + rest);
}

TEST_F(Devices, ThePairSequencerLightsNeighboursRoundTheSquare) {
    auto& o = spawnScript<Object12>(tmpl::block_pair, {0, 1, 0});
    const auto seen = patterns(o, 4, 2.7f);
    EXPECT_EQ(seen, (std::vector<std::string>{"####", "##..", ".##.", "..##", "#..#", "##.."}));
}

TEST_F(Devices, TheSpringThrowsThePlayerUpAtExactlyItsSpeedWhateverItsFall) {
    for (float fall : {-1.0f, -6.0f}) {
        SCOPED_TRACE(fall);
        auto& spring = spawnScript<Object18>(tmpl::spring, {0, 0.5f, 0});
        step();
        player({0.05f, 0.95f}, {0.3f, fall});
        float up = 0;
        for (int i = 0; i < 20 && up == 0; ++i) {
            step();
            if (playerBody->velocity().y > 0) up = playerBody->velocity().y;
        }
        EXPECT_FLOAT_EQ(up, Object18::kBounce);
        EXPECT_FLOAT_EQ(playerBody->velocity().x, 0.3f);
        EXPECT_EQ(spring.anim->currentClip(), Object18::kClip);
        world.destroy(playerBody->gameObject());
        world.destroy(spring.gameObject());
        step();
    }
    EXPECT_EQ(sounded("snd_spring"), 2);  // one bounce a landing, though body and feet come in apart
}

TEST_F(Devices, AGateMovesAPlayerStandingAtItToTheOtherAndBack) {
    player({0, 0.2f});
    auto& pair = spawnScript<Object21>(tmpl::gate_pair, {0, 0.2f, 0});
    const Vec3 g2 = pair.gate2->transform().position();
    seconds(1.05f);
    Vec3 p = playerBody->transform().position();
    EXPECT_NEAR(p.x, g2.x, 1e-4f);
    EXPECT_NEAR(p.y, g2.y - Object21::kDrop, 1e-4f);
    seconds(1.0f);
    p = playerBody->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4f);  // still within reach of gate 2: back to gate 1
    EXPECT_EQ(sounded("snd_gate"), 2);
    ManagerRunState::state = ManagerRunState::STATE::LOST;
    seconds(2.0f);
    EXPECT_NEAR(playerBody->transform().position().x, 0, 1e-4f);  // nobody moves once the stage is lost
}

TEST_F(Devices, AGatePairFitsItsAreaRoundAGatePlacedFarAway) {
    GameObject& far = *spawn(tmpl::gate, {5, 2, 0});
    player({5, 2});
    auto& pair = spawnScript<Object21>(tmpl::gate_warp, {0, 0.2f, 0});
    pair.gate2 = &child(far, "gate");
    seconds(1.05f);
    EXPECT_NEAR(playerBody->transform().position().x, pair.gate1->transform().position().x, 1e-4f);
}

struct Lever : Devices {
    Object22& lever(bool turning) {
        auto& o = spawnScript<Object22>(turning ? kTurningLever : kLever, {0, 0.2f, 0});
        // This stage's clips are silent and empty; a second of hum lets the bridge's loop be heard playing.
        auto hum = std::make_shared<AudioClip>();
        hum->name = "snd_bridge";
        hum->samples.assign(size_t(hum->sampleRate), 0.1f);
        o.snd_bridge->setClip(hum);
        step();
        return o;
    }
    /// The player runs past the lever at `vx` (0: stands in it a moment).
    void pass(float vx) {
        player({vx > 0 ? -0.35f : vx < 0 ? 0.35f : 0.0f, 0.4f}, {vx, 0});
        seconds(0.4f);
        world.destroy(playerBody->gameObject());
        step();
    }
    static float angle(const Object22& o) { return stage::Degrees360(o.obj->transform().eulerZ()); }
};

TEST_F(Lever, PassingRightRaisesTheBridgeByItsBoundWhereItStopsAndFallsSilent) {
    Object22& o = lever(false);
    const float start = y(*o.obj);
    pass(2);
    EXPECT_TRUE(o.isRight);
    EXPECT_EQ(o.obj_sprite->sprite, Object22::kHandleIdle);  // back once the player has gone by
    EXPECT_TRUE(o.snd_bridge->isPlaying());
    seconds(2.5f);  // 1 unit at 0.5 a second
    EXPECT_NEAR(y(*o.obj), start + 1, 1e-5f);
    EXPECT_FALSE(o.isRight);
    EXPECT_FALSE(o.snd_bridge->isPlaying());
    pass(-2);
    seconds(2.5f);
    EXPECT_NEAR(y(*o.obj), start, 1e-5f);
    EXPECT_FALSE(o.snd_bridge->isPlaying());
}

TEST_F(Lever, ALeverPassedStandingStillCountsAsRightAndOneWorkingDownwardGoesDownAndBack) {
    Object22& o = lever(false);
    o.direction = -1;
    o.onStart();  // as a level file would set it before the first frame
    const float start = y(*o.obj);
    pass(0);
    EXPECT_TRUE(o.isRight || y(*o.obj) < start);
    seconds(2.5f);
    EXPECT_NEAR(y(*o.obj), start - 1, 1e-5f);
    pass(-2);
    seconds(2.5f);
    EXPECT_NEAR(y(*o.obj), start, 1e-5f);
}

TEST_F(Lever, ATurningBridgeStopsJustPastEitherEnd) {
    struct Case {
        float low, high, start;
        float afterRight, afterLeft;  // where it comes to rest
    };
    for (const Case c : {Case{340, 50, 0, 50, 340}, Case{0, 50, 0, 50, 0}}) {
        SCOPED_TRACE(c.low);
        Object22& o = lever(true);
        o.rotate_low_bound = c.low;
        o.rotate_high_bound = c.high;
        o.onStart();
        pass(2);
        seconds(4);
        EXPECT_FALSE(o.isRight);
        EXPECT_NEAR(angle(o), c.afterRight, 1.0f);
        pass(-2);
        seconds(4);
        EXPECT_FALSE(o.isLeft);  // a low end of 0 stops it too
        EXPECT_NEAR(stage::Degrees360(angle(o) - c.afterLeft + 180) - 180, 0, 1.0f);
        world.destroy(o.gameObject());
        step();
    }
}

TEST_F(Devices, TheGameOverFreezesEverySequencerAndTheBridge) {
    auto& seq = spawnScript<Object3>(tmpl::block_sequence, {0, 1, 0});
    auto& ring = spawnScript<Object8>(tmpl::block_ring, {3, 1.6f, 0});
    auto& pair = spawnScript<Object12>(tmpl::block_pair, {-3, 1, 0});
    auto& bridge = spawnScript<Object22>(kLever, {6, 0.2f, 0});
    step();
    bridge.isRight = true;
    seconds(1.2f);
    PauseBroadcast(world);
    const std::string before = lit(seq, 5) + lit(ring, 30) + lit(pair, 4);
    const float bridgeY = y(*bridge.obj);
    seconds(3);
    EXPECT_EQ(lit(seq, 5) + lit(ring, 30) + lit(pair, 4), before);
    EXPECT_FLOAT_EQ(y(*bridge.obj), bridgeY);
}

}  // namespace
}  // namespace hl::test
