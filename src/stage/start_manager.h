#pragma once
// The first script of every level scene: copies the level-data template (stage manager, player, camera, HUD,
// controls, sound player) into the scene while the level's own content "StageData" waits inactive, and lets
// the content go before the first frame. It must be the first object of the scene, so that its creation hook
// runs before the content's own creation hooks (several of which look up "Player").

#include "frame/script.h"
#include "state/user_data.h"

namespace hl {

class StartManager final : public Script<StartManager> {
  public:
    /// Where the level-data copy stands; the templates are laid out around it.
    static constexpr Vec3 kLevelDataPosition{4.189208f, 1.373374f, 0};
    static constexpr const char* kLevelData = "pf_LevelData";
    /// Under-water levels (their file says `water true`; by default world 2, levels 4 and 8) use the
    /// swimming player's template.
    static constexpr const char* kLevelDataWater = "pf_LevelData2";

    Ref<GameObject> level_obj;
    Ref<GameObject> stage_obj;
    UserData user;

    static void describe(ClassBuilder<StartManager>& c) { c.name("StartManager"); }
    /// The template a level without a level file uses.
    static const char* LevelDataFor(int world, int level);

    void onCreate() override;
    void onStart() override;
};

}  // namespace hl
