// Every stage-object template makes a working copy: it builds, wakes and runs a few seconds next to a player
// without a complaint in the log, and its art exists.

#include "app/scene_script_templates.h"
#include "objects/stage_objects_fixture.h"
#include "platform/render/sprite_library.h"

namespace hl::test {
namespace {

// Spawns each listed template by name near one player, runs it for two seconds, then looks for
// error lines in the log and for sprites that the library lacks. The constructor registers the
// scene-script templates, so they are there before the test body asks for a name. One world serves
// the whole list, so each copy is destroyed before the next is made.
struct Templates : StageObjects {
    Templates() { RegisterSceneScriptTemplates(); }
};

TEST_F(Templates, EveryStageObjectRunsWithoutComplaintAndIsDrawnWithTheGamesArt) {
    const std::vector<std::string_view> names = {
        tmpl::brick, tmpl::brick_small, tmpl::box_crumbly, tmpl::box_ice, tmpl::swing_hazard, tmpl::crumble_row,
        tmpl::fire_jet, tmpl::wood_platform, tmpl::bounce_ball, tmpl::vanish_platform, tmpl::block_sequence,
        tmpl::block_ring, tmpl::block_pair, tmpl::spring, tmpl::gate_pair, tmpl::gate, tmpl::lever_bridge,
        tmpl::lever_bridge_turning, "conveyor_left", "conveyor_right", "carrier", "current_up", "current_down",
        "boulder", "on_screen", "wake_area", "wake_area_group", "scrolling_layer", "drifting_layer",
        "stomp_zone", "hazard_area", "spikes", "clear_coin", "sound_touch", "sound_loop", "sound_repeat",
        "light_row", "freeze_anim", "freeze_body", "stop_object"};
    ground();
    player({0, 0.3f}, {}, true);
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        // Cleared before the spawn, so that errors logged while the copy is being built count too,
        // and only against this template.
        Log::clearCaptured();
        GameObject* copy = spawn(name, {0.5f, 1.0f, 0});
        ASSERT_NE(copy, nullptr);
        seconds(2);
        // A search with rfind from position 0 can match only at the start, so a line that mentions
        // an error further along is accepted.
        for (const std::string& line : Log::captured()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
        // Visits the copy and all its descendants with a stack of its own. This happens after the
        // two seconds, so the sprite checked is the one showing by then.
        std::vector<GameObject*> todo{copy};
        while (!todo.empty()) {
            GameObject* go = todo.back();
            todo.pop_back();
            for (Transform* c : go->transform().children()) todo.push_back(&c->gameObject());
            // A renderer with an empty sprite name is passed over, as there is no art to look up.
            if (auto* r = go->getComponent<SpriteRenderer>(); r && !r->sprite->empty()) {
                EXPECT_TRUE(SpriteLibrary::current().has(r->sprite)) << go->name() << ": " << r->sprite;
            }
        }
        world.destroy(*copy);
        step();
    }
}

}  // namespace
}  // namespace hl::test
