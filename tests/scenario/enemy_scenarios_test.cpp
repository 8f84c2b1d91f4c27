// Each enemy variant met as a player meets it, in a small level of its own, through the on-screen controls:
// walked into, jumped on, waited out or ridden. One row of the table per way of meeting one.

#include "scenario/scenario_fixture.h"

#include "enemies/enemy_variant_templates.h"

namespace hl::test {
namespace {

enum class Act {
    Stand,     // no input: the enemy comes to the runner (or does not)
    RunInto,   // right held
    JumpOnto,  // right held until the enemy is `lead` ahead, then a jump
};
enum class Outcome {
    Hit,       // the heart breaks
    Stomped,   // the runner bounces off it, unharmed
    Ridden,    // the runner stands on it and goes where it goes
    Unharmed,  // nothing touches the runner
};

struct Meeting {
    const char* name;
    std::string enemy;  // legend entry: template and fields
    int column;         // where it stands, in row 2 (on the ground) unless `row` says otherwise
    int row;
    Act act;
    float lead;  // JumpOnto: how far ahead the enemy is when the runner jumps
    Outcome outcome;
    int frames;                   // the most frames to wait for the outcome (Unharmed: how long it must hold)
    int startRow = 2;             // the runner starts in column 3 of this row
    const char* route = nullptr;  // waypoint followers: the objects list that places them and their round
};

std::ostream& operator<<(std::ostream& o, const Meeting& m) {
    return o << m.name;
}

const Meeting kMeetings[] = {
    {"PatrollerWalkedInto", "enemy2_bird", 7, 2, Act::RunInto, 0, Outcome::Hit, 300},
    {"PatrollerJumpedOn", "enemy2_bird x_speed=0", 9, 2, Act::JumpOnto, 1.25f, Outcome::Stomped, 400},
    {"UndeadPatrollerJumpedOn", "enemy2_mine y_speed=0 pivot=bottom", 9, 2, Act::JumpOnto, 1.25f,
     Outcome::Hit, 400},
    {"TankStomped", "enemy2_tank x_speed=0 pivot=bottom", 9, 2, Act::JumpOnto, 1.25f, Outcome::Stomped, 400},
    {"TrainRidden", "enemy2_train pivot=bottom", 3, 2, Act::Stand, 0, Outcome::Ridden, 400, 4},
    {"CrawlerComesRoundToTheRunner", "enemy3_spider", 1, 2, Act::Stand, 0, Outcome::Hit, 600},
    {"TurretShotWaitedFor", "enemy4_turret", 12, 2, Act::Stand, 0, Outcome::Hit, 600},
    // The leaper jumps out of the ground when the level loads and comes down where the runner waits.
    {"LeaperLandsOnTheRunner", "enemy5_fish", 7, 0, Act::Stand, 0, Outcome::Hit, 300},
    {"SpinnerFallsOnTheRunner", "enemy6_spinner", 3, 8, Act::Stand, 0, Outcome::Hit, 300},
    {"ChaserComesForTheRunner", "enemy7_ghost pivot=bottom", 6, 2, Act::Stand, 0, Outcome::Hit, 900},
    {"ChaserJumpedOn", "enemy7_ghost pivot=bottom", 12, 2, Act::JumpOnto, 1.25f, Outcome::Stomped, 400},
    {"BallKeeperWalkedInto", "enemy8_penguin pivot=bottom", 8, 2, Act::RunInto, 0, Outcome::Hit, 300},
    {"BallKeeperJumpedOn", "enemy8_penguin pivot=bottom", 9, 2, Act::JumpOnto, 1.25f, Outcome::Stomped, 400},
    {"WaypointFollowerFliesAtTheRunner", "enemy10_bee", 0, 0, Act::Stand, 0, Outcome::Hit, 400, 2,
     "  waypoint at 3,2 name=a\n  waypoint at 9,3 name=b\n  enemy10_bee at 9,3 obj_pos=a;b\n"},
    {"WaypointPlatformRidden", "platform_waypoint", 0, 0, Act::Stand, 0, Outcome::Ridden, 400, 4,
     "  waypoint at 3,2 name=a\n  waypoint at 8,3 name=b\n  platform_waypoint at 3,2 obj_pos=a;b\n"},
    {"RobotStomped", "enemy_robot pivot=bottom", 16, 2, Act::JumpOnto, 1.7f, Outcome::Stomped, 400},
    {"MineWalkedInto", "enemy_mine pivot=bottom", 8, 2, Act::RunInto, 0, Outcome::Hit, 300},
    {"ThiefStomped", "enemy_thief pivot=bottom", 16, 2, Act::JumpOnto, 1.7f, Outcome::Stomped, 400},
    {"HopperComesForTheRunner", "enemy9_frog pivot=bottom", 14, 2, Act::Stand, 0, Outcome::Hit, 400},
};

class EnemyMeeting : public Scenario, public ::testing::WithParamInterface<Meeting> {
  protected:
    static std::string Level(const Meeting& m) {
        std::vector<std::string> rows(10, std::string(60, '.'));
        rows[8] = rows[9] = std::string(60, '#');
        std::string text = "world 1\nlevel 1\nstart 3," + std::to_string(m.startRow) + "\n";
        if (!m.route) {
            rows[size_t(9 - m.row)][size_t(m.column)] = 'e';
            text += "legend\n  e " + m.enemy + "\nend\n";
        }
        text += "grid\n";
        for (const auto& r : rows) text += r + "\n";
        // The level's flag stands behind the wall at its left end, where no meeting reaches it.
        text += "end\nobjects\n  flag at -6,2 pivot=bottom\n";
        if (m.route) text += m.route;
        return text + "end\n";
    }
    GameObject* enemy(const Meeting& m) const {
        const std::string name = m.enemy.substr(0, m.enemy.find(' '));
        return world.find(name);
    }
    float ahead(GameObject* e) const {
        return e->transform().position().x - playerObject()->transform().position().x;
    }
};

TEST_P(EnemyMeeting, AsThePlayerMeetsIt) {
    const Meeting& m = GetParam();
    useLevels({{"1-1", Level(m)}});
    startPlaying(1, 1);
    GameObject* e = enemy(m);
    ASSERT_NE(e, nullptr) << logText();
    if (m.act == Act::RunInto) play({{1, true, "right"}});
    if (m.act == Act::JumpOnto) {
        play({{1, true, "right"}});
        ASSERT_TRUE(runUntil([&] { return ahead(e) < m.lead; }, 300));
        play({{0, false, "right"}, {0, true, "jump"}, {25, false, "jump"}});
    }

    bool stomped = false, ridden = false, hit = false;
    int rideFrames = 0;
    Vec2 boarded;  // the runner's and the carrier's x when the ride began
    for (int i = 0; i < m.frames; ++i) {
        frame();
        stomped = stomped || player()->isAttack;
        hit = hit || player()->heart_life < 1 || saw("life lost");
        if (playerObject()->transform().parent() == &e->transform()) {
            if (!ridden) boarded = {playerObject()->transform().position().x, e->transform().position().x};
            ridden = true;
            ++rideFrames;
        }
        if (m.outcome == Outcome::Ridden ? rideFrames > 100
                                         : (stomped || hit) && m.outcome != Outcome::Unharmed)
            break;
    }
    switch (m.outcome) {
        case Outcome::Hit:
            EXPECT_TRUE(hit) << "never touched the runner";
            EXPECT_FALSE(stomped);
            break;
        case Outcome::Stomped:
            EXPECT_TRUE(stomped) << "never stomped";
            frames(30);
            EXPECT_EQ(player()->heart_life, 1) << "the stomp hurt the runner";
            break;
        case Outcome::Ridden:
            ASSERT_TRUE(ridden) << "never boarded";
            {
                const float carried = e->transform().position().x - boarded.y;
                EXPECT_GT(std::abs(carried), 0.3f);  // it went somewhere in 100 frames, and the rider with it
                EXPECT_NEAR(playerObject()->transform().position().x - boarded.x, carried, 0.05f);
            }
            EXPECT_FALSE(hit);
            break;
        case Outcome::Unharmed:
            EXPECT_FALSE(hit || stomped);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, EnemyMeeting, ::testing::ValuesIn(kMeetings),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hl::test
