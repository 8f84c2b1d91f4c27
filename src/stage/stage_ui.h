#pragma once
// The screen of a level, built into the level-data templates: the HUD, the on-screen controls, the loading
// and ready panel, the pause, clear and in-level game-over panels, the extra-life popup and the black cover.
//
// Layout on the 1280x720 reference canvas (canvas units; the canvas widens on wider screens, and every group
// is pinned inside the safe area by a UIAnchor, so nothing hides under a notch):
//
//   topLeft      (24, -20) from the top-left corner: heart, lives, coins, clock and time, level
//   topRight     (-70, -66) from the top-right corner: the pause button
//   bottomLeft   the left and right controls, bottomRight the jump control, each where the player's touch
//                layout has it (game/touch_layout.h; by default left and right 150 apart at (120, 120) from
//                the bottom-left corner, jump at (-130, 130) from the bottom-right one)
//   centre       the panels, the popup (at +230) and the loading panel over everything
//
// The controls' touch areas are larger than their 96-pixel art (left and right 150x230 and meeting in the
// middle, jump 240x240, pause 130x130: game/touch_layout.h), so a thumb that lands beside the art still counts.

#include "frame/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace hl {

/// What the stage manager and the player are wired to.
struct StageUi {
    GameObject* hudCamera = nullptr;  // camera2d
    GameObject *topLeft = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr;
    GameObject *topLeftDisplay = nullptr, *pauseObj = nullptr, *leftObj = nullptr, *rightObj = nullptr,
               *jumpObj = nullptr;
    GameObject *heart = nullptr, *timeIcon = nullptr;
    Label *timeLb = nullptr, *moneyLb = nullptr, *lifeLb = nullptr, *hudLifeLb = nullptr,
          *hudLevelLb = nullptr;
    GameObject *loadingPanel = nullptr, *loadingObj = nullptr, *readyObj = nullptr, *loadingText = nullptr;
    Button* pauseSoonBtn = nullptr;
    GameObject* pauseSoonObj = nullptr;
    Label* levelLb = nullptr;
    GameObject *pausePanel = nullptr, *clearPanel = nullptr, *gameoverPanel = nullptr, *lifePopup = nullptr;
    Label *totalTimeLb = nullptr, *levelTimeLb = nullptr, *livesLeftLb = nullptr, *splitLb = nullptr,
          *assistMarkLb = nullptr;
    Button *pauseBtn = nullptr, *resumeBtn = nullptr, *restartBtn1 = nullptr, *homeBtn1 = nullptr,
           *homeBtn2 = nullptr, *nextBtn = nullptr, *restartBtn3 = nullptr, *homeBtn3 = nullptr;
    GameObject* blackScreen = nullptr;
    GameObject* speedRunTimer = nullptr;
};

/// Builds the screen under `parent` (a template's root or a live object).
StageUi BuildStageUi(GameObject& parent);

}  // namespace hl
