#include "stage/level_data.h"

#include <string>

#include "frame/scenes.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_sprite.h"
#include "player/player_rig.h"
#include "player/swimmer_rig.h"
#include "stage/clear_effects.h"
#include "stage/manager.h"
#include "stage/stage_ui.h"
#include "stage/start_manager.h"

namespace hl {
namespace {

void buildSoundManager(GameObject& root) {
    World& w = root.world();
    GameObject& go = w.createObject("SoundManager", &root);
    auto* player = go.addComponent<SoundManager>();
    for (int i = 0; i < SoundManager::kRing; ++i) {
        GameObject& slot = w.createObject("Sfx" + std::to_string(i), &go);
        player->efxSource[size_t(i)] = slot.addComponent<AudioSource>();
    }
}

void wireManager(manager& m, const StageUi& ui, GameObject& player, World& w) {
    m.player = &player;
    m.snd_count = ClipNamed("snd_count");
    m.snd_button = ClipNamed("snd_button");
    m.snd_firework = ClipNamed("snd_firework");
    m.timeIcon = ui.timeIcon;
    m.timeLb2 = ui.timeLb;
    m.moneyLb2 = ui.moneyLb;
    m.lifeLb2 = ui.lifeLb;
    m.levelLb = ui.levelLb;
    m.hudLifeLb = ui.hudLifeLb;
    m.hudLevelLb = ui.hudLevelLb;
    m.loading_text = ui.loadingText;
    m.loadingPanel = ui.loadingPanel;
    m.loadingObj = ui.loadingObj;
    m.readyObj = ui.readyObj;
    m.bottomRight = ui.bottomRight;
    m.bottomLeft = ui.bottomLeft;
    m.topLeft = ui.topLeft;
    m.pause_obj = ui.pauseObj;
    m.left_obj = ui.leftObj;
    m.right_obj = ui.rightObj;
    m.jump_obj = ui.jumpObj;
    m.top_left_obj = ui.topLeftDisplay;
    // The controls rest at the origin of their anchored groups.
    m.left_y = m.right_y = m.jump_y = m.top_left_y = m.top_right_y = 0;
    m.lifeObj = ui.lifePopup;
    m.pausePanel = ui.pausePanel;
    m.stageclearPanel = ui.clearPanel;
    m.gameoverPanel = ui.gameoverPanel;
    m.cerimoni = w.loadTemplate(kCerimoniTemplate);
    m.firework = w.loadTemplate(kFireworkTemplate);
    m.totalTimeLb = ui.totalTimeLb;
    m.levelTimeLb = ui.levelTimeLb;
    m.livesLeftLb = ui.livesLeftLb;
    m.splitLb = ui.splitLb;
    m.assistMarkLb = ui.assistMarkLb;
    m.speedRunTimer = ui.speedRunTimer;
    m.pauseBtn1 = ui.pauseBtn;
    m.homeBtn1 = ui.homeBtn1;
    m.homeBtn2 = ui.homeBtn2;
    m.homeBtn3 = ui.homeBtn3;
    m.nextBtn = ui.nextBtn;
    m.restartBtn1 = ui.restartBtn1;
    m.restartBtn3 = ui.restartBtn3;
    m.resumeBtn = ui.resumeBtn;
    m.pauseSoonBtn = ui.pauseSoonBtn;
    m.pauseSoonObj = ui.pauseSoonObj;
    m.blackScreen = ui.blackScreen;
    m.camera2d = ui.hudCamera;
}

// The fixed frame of every level. The content of the level (tiles, coins, enemies, the flag) comes from the
// level's own scene. The water levels differ only in the player: the swimmer and its two water layers.
void BuildLevelData(GameObject& root, bool water) {
    World& w = root.world();
    GameObject& gm = w.createObject(std::string(objname::GameManager), &root);
    auto* music = gm.addComponent<AudioSource>();
    music->loop = true;
    auto* m = gm.addComponent<manager>();

    buildSoundManager(root);
    const StageUi ui = BuildStageUi(root);

    GameObject& player = water ? BuildSwimmer(root) : BuildPlayer(root);
    GameObject& rig = BuildCameraRig(root, water ? 2 : 3);
    // The copy stands at StartManager's place, but the rig's heights are heights in the level (y = 0 at the
    // bottom of the view): take the copy's height back out.
    rig.transform().setLocalPosition({0, -StartManager::kLevelDataPosition.y, 0});
    PlayerLinks links;
    links.leftButton = ui.leftObj;
    links.rightButton = ui.rightObj;
    links.jumpButton = ui.jumpObj;
    links.heart = ui.heart->getComponent<UISprite>();
    if (water)
        LinkSwimmer(player, rig, links);
    else
        LinkPlayer(player, rig, links);

    wireManager(*m, ui, player, w);
}

}  // namespace

void RegisterLevelDataTemplates() {
    RegisterPlayerTemplates();
    RegisterClearEffectTemplates();
    Templates::add(StartManager::kLevelData, [](GameObject& root) { BuildLevelData(root, false); });
    Templates::add(StartManager::kLevelDataWater, [](GameObject& root) { BuildLevelData(root, true); });
}

}  // namespace hl
