// Values that parse but would break a stage object are refused where the level file writes them, by the
// check and by the game alike; a template's own values are not held against a later placement.

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "app/scene_script_templates.h"
#include "objects/object_templates.h"

namespace hl {
namespace {

TEST(LevelValues, ValuesThatWouldBreakAnObjectAreReportedWhereTheyAreWritten) {
    Log::setEcho(false);
    RegisterObjectTemplates();
    RegisterSceneScriptTemplates();
    const LevelParse parsed = ParseLevel(
        "world 2\nlevel 1\ngrid\n##########\nend\n"
        "objects\n"
        "block_ring at 1,1 index=40\n"                      // 7: more than its slots
        "block_ring at 1,1 obj_time=0\n"                    // 8: a step every frame
        "crumble_row at 1,1 row/index=0\n"                  // 9: no pieces
        "fire_jet at 1,1 stoppingTime=0\n"                  // 10: a flame that never goes out
        "gate_warp at 1,1\n"                                // 11: the far gate is missing
        "lever_bridge at 1,1 obj=none\n"                    // 12: no bridge
        "lever_bridge_turning at 1,1 rotate_high_bound=400\n"  // 13
        "block_ring at 1,1\n"                               // 14: the template's own values are fine
        "block_pair at 1,1 index=0\n"                       // 15
        "bounce_ball at 1,1 lineC2=none\n"                  // 16
        "end\n",
        "2-1");
    ASSERT_TRUE(parsed.ok());
    struct Expect {
        int line, column;
        const char* part;
    };
    const std::vector<Expect> expected = {
        {7, 25, "Object8.index: must be 5 to 30"},
        {8, 28, "Object8.obj_time: must be more than 0"},
        {9, 30, "Object9.index: must be 1 to 20"},
        {10, 30, "Object10.stoppingTime: must be more than 0"},
        {11, 1, "Object21.gate2: the pair needs both gates"},
        {12, 25, "Object22.obj: the lever needs a bridge"},
        {13, 47, "Object22.rotate_high_bound: must be an angle"},
        {15, 25, "Object12.index: must be 1 or more"},
        {16, 27, "Object14.lineC2: the ball needs all four probe lines"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "building" : "checking");
        World world;
        std::vector<LevelError> errors;
        if (pass == 0) {
            World::BuildScope scope(world);
            GameObject& stage = world.createObject("StageData");
            BuildLevelContent(world, stage, parsed.level, errors);
        } else {
            CheckLevelObjects(world, parsed.level, errors);
        }
        std::stable_sort(errors.begin(), errors.end(), [](const LevelError& a, const LevelError& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        ASSERT_EQ(errors.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(errors[i].line, expected[i].line) << errors[i].message;
            EXPECT_EQ(errors[i].column, expected[i].column) << errors[i].message;
            EXPECT_NE(errors[i].message.find(expected[i].part), std::string::npos) << errors[i].message;
        }
    }
}

}  // namespace
}  // namespace hl
