#include "stage/stage_ui.h"

#include "frame/world.h"
#include "platform/render/camera.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_touch_area.h"
#include "stage/control_look.h"
#include "stage/lifeUI.h"
#include "stage/speed_run_text.h"
#include "stage/speed_run_timer.h"
#include "stage/touch_placement.h"

namespace hl {
namespace {

constexpr float kUnitsPerCanvas = 0.01f;  // 100 canvas units to the UI world unit

// Depths, back to front.
constexpr int kHudDepth = 10;
constexpr int kControlDepth = 20;
constexpr int kPopupDepth = 60;
constexpr int kPanelDepth = 100;
constexpr int kLoadingDepth = 300;
constexpr int kCoverDepth = 1000;

constexpr Color kInk{0.10f, 0.06f, 0.19f, 1};  // the art's darkest purple: outlines and the cover
constexpr Color kGold{1.0f, 0.82f, 0.24f, 1};
constexpr Color kWhite{1, 1, 1, 1};

GameObject& node(GameObject& parent, const std::string& name, Vec2 canvas = {}) {
    GameObject& go = parent.world().createObject(name, &parent);
    go.setLayer(kUILayer);
    go.transform().setLocalPosition({canvas.x * kUnitsPerCanvas, canvas.y * kUnitsPerCanvas, 0});
    return go;
}

GameObject& anchored(GameObject& parent, const std::string& name, UIPivot side, Vec2 offset) {
    GameObject& go = node(parent, name);
    auto* a = go.addComponent<UIAnchor>();
    a->side = side;
    a->offset = offset;
    return go;
}

UISprite& picture(GameObject& go, const std::string& sprite, Vec2 size, int depth, Color tint = kWhite) {
    auto* s = go.addComponent<UISprite>();
    s->spriteName = sprite;
    s->size = size;
    s->depth = depth;
    s->color = tint;
    return *s;
}

Label& text(GameObject& go, const std::string& value, int scale, int depth, UIPivot pivot = UIPivot::Center,
            Color color = kWhite) {
    auto* lb = go.addComponent<Label>();
    lb->setText(value);
    lb->fontScale = scale;
    lb->depth = depth;
    lb->pivot = pivot;
    lb->alignment = pivot == UIPivot::Left ? TextAlignment::Left : TextAlignment::Center;
    lb->color = color;
    lb->outlineColor = kInk;
    return *lb;
}

/// A dark veil over the whole canvas (larger than any screen, so wide phones are covered too).
void veil(GameObject& parent, int depth, float alpha) {
    picture(node(parent, "Veil"), "ui_panel", {4000, 4000}, depth, {0, 0, 0, alpha});
}

/// A panel: a veil over the game (none when its alpha is 0), the frame (centred at `at`) and its title. Its
/// content is placed relative to the frame's centre.
GameObject& panel(GameObject& parent, const std::string& name, Vec2 size, const std::string& title,
                  Vec2 at = {}, float veilAlpha = 0.55f) {
    GameObject& root = node(parent, name);
    root.setActive(false);
    if (veilAlpha > 0) veil(root, kPanelDepth, veilAlpha);
    GameObject& frame = node(root, "Frame", at);
    picture(frame, "ui_panel", size, kPanelDepth + 1);
    text(node(frame, "Title", {0, size.y * 0.5f - 56}), title, 6, kPanelDepth + 3, UIPivot::Center, kGold);
    return frame;
}

/// The object a panel's frame hangs from, which the stage manager shows and hides.
GameObject& panelOf(GameObject& frame) {
    return frame.transform().parent()->gameObject();
}

/// A panel button: the button art scaled up, an icon and a word, and the click sound.
Button& button(GameObject& parent, const std::string& name, Vec2 at, const std::string& art,
               const std::string& icon, const std::string& word) {
    GameObject& go = node(parent, name, at);
    picture(go, art, {216, 81}, kPanelDepth + 2);
    auto* b = go.addComponent<Button>();
    b->normalSprite = art;
    b->pressedSprite = "ui_button_pressed";
    go.addComponent<UIPlaySound>();
    // The icon stands inside the art's left end; the word is centred in the room right of it, one size
    // smaller when it would not fit there.
    picture(node(go, "Icon", {-70, 2}), icon, {48, 48}, kPanelDepth + 3);
    constexpr float kRoomLeft = -40, kRoomRight = 100;
    Label& lb = text(node(go, "Word", {(kRoomLeft + kRoomRight) / 2, 2}), word, 3, kPanelDepth + 3);
    while (lb.fontScale > 1 && float(uiFont().measure(word, lb.fontScale).width) > kRoomRight - kRoomLeft)
        --lb.fontScale;
    return *b;
}

/// An on-screen control: its art, a touch area larger than the art, the name keys and pads press it by. It
/// hangs from a node that stands where the player's touch layout has it, so the stage's own moves of the
/// control (sliding it away at a clear) stay its own.
EventTrigger& control(GameObject& parent, const std::string& name, TouchControl which, const std::string& art) {
    GameObject& place = node(parent, name + "Place");
    place.addComponent<TouchPlacement>()->control = which;
    GameObject& go = node(place, name);
    picture(go, art, {0, 0}, kControlDepth).wholeArtPixels = false;  // the player sizes it
    auto* t = go.addComponent<EventTrigger>();
    t->controlName = name == "Left" ? "left" : name == "Right" ? "right" : "jump";
    t->selectable = false;
    go.addComponent<UITouchArea>()->size = touchAreaOf(which);
    auto* look = go.addComponent<ControlLook>();
    look->normalSprite = art;
    look->pressedSprite = art + "_pressed";
    return *t;
}

/// An icon with a number beside it, in the top-left row.
Label& counter(GameObject& row, const std::string& name, Vec2 at, const std::string& icon,
               const std::string& value, GameObject** iconOut = nullptr) {
    GameObject& ic = node(row, name + "Icon", at);
    picture(ic, icon, {44, 44}, kHudDepth);
    if (iconOut) *iconOut = &ic;
    return text(node(row, name + "Lb", {at.x + 34, at.y}), value, 4, kHudDepth, UIPivot::Left);
}

void buildHud(GameObject& canvas, StageUi& ui) {
    ui.topLeft = &anchored(canvas, "topLeft", UIPivot::TopLeft, {24, -20});
    ui.topLeftDisplay = &node(*ui.topLeft, "TopLeftDisplay");
    GameObject& row = *ui.topLeftDisplay;
    // The heart's slot stays when the broken heart is hidden, so the display keeps its shape.
    picture(node(row, "HeartSlot", {24, -24}), "hud_heart_slot", {48, 44}, kHudDepth - 1);
    ui.heart = &node(row, "Heart", {24, -24});
    picture(*ui.heart, "hud_heart", {48, 44}, kHudDepth);
    // The hearts left when the assist gives more than one, over the heart's lower right corner.
    text(node(*ui.heart, "HeartCount", {6, -14}), "", 2, kHudDepth + 1, UIPivot::Left);
    ui.hudLifeLb = &counter(row, "Life", {90, -24}, "hud_life", "10");
    ui.moneyLb = &counter(row, "Money", {230, -24}, "hud_coin", "0");
    ui.timeLb = &counter(row, "Time", {370, -24}, "hud_clock", "150", &ui.timeIcon);
    ui.hudLevelLb = &text(node(row, "LevelLb", {2, -68}), "1-1", 3, kHudDepth, UIPivot::Left, kGold);

    // The speed-run timer under the level's name: this level's time, then the whole game's.
    GameObject& timer = node(row, "SpeedRunTimer", {2, -104});
    ui.speedRunTimer = &timer;
    auto* clock = timer.addComponent<SpeedRunTimer>();
    text(node(timer, "LevelTitle", {0, 0}), "LEVEL", 2, kHudDepth, UIPivot::Left);
    clock->levelLb = &text(node(timer, "LevelTimerLb", {70, 0}), "0.00", 3, kHudDepth, UIPivot::Left);
    text(node(timer, "GameTitle", {0, -32}), "GAME", 2, kHudDepth, UIPivot::Left);
    clock->gameLb = &text(node(timer, "GameTimerLb", {70, -32}), "0.00", 3, kHudDepth, UIPivot::Left);

    GameObject& topRight = anchored(canvas, "topRight", UIPivot::TopRight, kPauseOffset);
    ui.pauseObj = &node(topRight, "Pause");
    picture(*ui.pauseObj, "ctrl_pause", {84, 84}, kControlDepth);
    ui.pauseBtn = ui.pauseObj->addComponent<Button>();
    ui.pauseBtn->normalSprite = "ctrl_pause";
    ui.pauseBtn->pressedSprite = "ctrl_pause_pressed";
    ui.pauseBtn->controlName = "pause";
    ui.pauseBtn->selectable = false;
    ui.pauseObj->addComponent<UIPlaySound>();
    ui.pauseObj->addComponent<UITouchArea>()->size = kPauseArea;

    // The groups only show and hide their controls; each control stands on a node that places it (TouchPlacement), so that a
    // left-handed layout can put jump on the left and the arrows on the right.
    ui.bottomLeft = &node(canvas, "bottomLeft");
    ui.leftObj = &control(*ui.bottomLeft, "Left", TouchControl::Left, "ctrl_left").gameObject();
    ui.rightObj = &control(*ui.bottomLeft, "Right", TouchControl::Right, "ctrl_right").gameObject();
    ui.bottomRight = &node(canvas, "bottomRight");
    ui.jumpObj = &control(*ui.bottomRight, "Jump", TouchControl::Jump, "ctrl_jump").gameObject();
}

void buildLoadingPanel(GameObject& centre, StageUi& ui) {
    ui.loadingPanel = &node(centre, "LoadingPanel");
    GameObject& p = *ui.loadingPanel;
    picture(node(p, "Backdrop"), "ui_panel", {4000, 4000}, kLoadingDepth, kInk);
    ui.levelLb =
        &text(node(p, "LevelLb", {0, 90}), "LEVEL  1 - 1", 7, kLoadingDepth + 1, UIPivot::Center, kGold);
    ui.loadingText = &node(p, "LifeText", {-40, -10});
    picture(node(*ui.loadingText, "Icon"), "hud_life", {66, 66}, kLoadingDepth + 1);  // the art has its "x"
    ui.lifeLb = &text(node(*ui.loadingText, "LifeLb", {48, 0}), "10", 6, kLoadingDepth + 1, UIPivot::Left);
    // Both show for the first two seconds (then LOADING goes): below READY!, not under it, where it would
    // show through the gaps of its letters.
    ui.loadingObj = &node(p, "Loading", {0, -200});
    text(*ui.loadingObj, "LOADING", 3, kLoadingDepth + 1);
    ui.readyObj = &node(p, "Ready", {0, -130});
    text(*ui.readyObj, "READY!", 6, kLoadingDepth + 2, UIPivot::Center, kGold);

    // Nothing on this panel can be pressed, so Escape, P or Start would be lost while it shows: they press
    // this control instead, and the level opens paused. Keys and pads only; a tap on the panel does nothing.
    GameObject& soon = node(p, "PauseSoon");
    soon.addComponent<UITouchArea>()->size = {1280, 720};
    ui.pauseSoonBtn = soon.addComponent<Button>();
    ui.pauseSoonBtn->controlName = "pause";
    ui.pauseSoonBtn->selectable = false;
    ui.pauseSoonBtn->pointerTarget = false;
    ui.pauseSoonObj = &node(p, "PauseSoonLb", {0, -260});
    text(*ui.pauseSoonObj, "PAUSED WHEN READY", 3, kLoadingDepth + 1);
    ui.pauseSoonObj->setActive(false);
}

void buildPanels(GameObject& centre, StageUi& ui) {
    GameObject& pause = panel(centre, "PausePanel", {460, 430}, "PAUSE");
    ui.pausePanel = &panelOf(pause);
    ui.resumeBtn = &button(pause, "ResumeBtn", {0, 50}, "ui_button_green", "ui_icon_play", "RESUME");
    ui.restartBtn1 = &button(pause, "RestartBtn1", {0, -45}, "ui_button", "ui_icon_restart", "RESTART");
    ui.homeBtn1 = &button(pause, "HomeBtn1", {0, -140}, "ui_button", "ui_icon_home", "HOME");
    // Escape, P and Start press "pause": while the panel is up, they reach the resume button on top of it.
    ui.resumeBtn->controlName = "pause";

    // Low and narrow and with no veil, so that the celebration above it and the fireworks at its sides show.
    // The row under the times holds the speed-run split (with the timer on) or the assist mark, or both.
    GameObject& clear = panel(centre, "StageClearPanel", {500, 380}, "STAGE CLEAR!", {0, -150}, 0);
    ui.clearPanel = &panelOf(clear);
    text(node(clear, "LevelTimeTitle", {-215, 75}), "LEVEL TIME", 3, kPanelDepth + 3, UIPivot::Left);
    ui.levelTimeLb =
        &text(node(clear, "LevelTimeLb", {15, 75}), "00 : 00", 3, kPanelDepth + 3, UIPivot::Left, kGold);
    text(node(clear, "TotalTimeTitle", {-215, 30}), "TOTAL TIME", 3, kPanelDepth + 3, UIPivot::Left);
    ui.totalTimeLb =
        &text(node(clear, "TotalTimeLb", {15, 30}), "00 : 00 : 00", 3, kPanelDepth + 3, UIPivot::Left, kGold);
    ui.splitLb = &text(node(clear, "SplitLb", {-215, -12}), "", 2, kPanelDepth + 3, UIPivot::Left, kSplitAhead);
    ui.splitLb->gameObject().setActive(false);
    ui.assistMarkLb = &text(node(clear, "AssistMarkLb", {215, -12}), std::string(kAssistMark), 2,
                            kPanelDepth + 3, UIPivot::Right, kGold);
    ui.assistMarkLb->alignment = TextAlignment::Right;
    ui.assistMarkLb->gameObject().setActive(false);
    ui.homeBtn2 = &button(clear, "HomeBtn2", {-120, -115}, "ui_button", "ui_icon_home", "HOME");
    ui.nextBtn = &button(clear, "NextBtn", {120, -115}, "ui_button_green", "ui_icon_next", "NEXT");

    GameObject& over = panel(centre, "GameOverPanel", {620, 380}, "OUCH!");
    ui.gameoverPanel = &panelOf(over);
    text(node(over, "Message", {0, 50}), "ONE LIFE LOST", 4, kPanelDepth + 3);
    ui.livesLeftLb = &text(node(over, "LivesLeftLb", {0, 0}), "", 3, kPanelDepth + 3, UIPivot::Center, kGold);
    ui.homeBtn3 = &button(over, "HomeBtn3", {-130, -95}, "ui_button", "ui_icon_home", "HOME");
    ui.restartBtn3 = &button(over, "RestartBtn3", {130, -95}, "ui_button_green", "ui_icon_restart", "RETRY");

    ui.lifePopup = &node(centre, "LifeUI", {0, 230});
    ui.lifePopup->setActive(false);
    ui.lifePopup->addComponent<lifeUI>();
    picture(node(*ui.lifePopup, "Back"), "ui_panel", {260, 90}, kPopupDepth);
    picture(node(*ui.lifePopup, "Icon", {-70, 0}), "hud_life", {54, 54}, kPopupDepth + 1);
    text(node(*ui.lifePopup, "Word", {30, 0}), "1UP!", 6, kPopupDepth + 1, UIPivot::Center, kGold);
}

}  // namespace

StageUi BuildStageUi(GameObject& parent) {
    StageUi ui;
    // The HUD camera: the canvas stands around it, and the black cover is moved onto it to hide the view.
    ui.hudCamera = &node(parent, "Camera2D");
    ui.hudCamera->addComponent<Camera>()->makeScreenSpace();
    GameObject& canvas = *ui.hudCamera;

    buildHud(canvas, ui);
    GameObject& centre = anchored(canvas, "Centre", UIPivot::Center, {0, 0});
    buildPanels(centre, ui);
    buildLoadingPanel(centre, ui);

    // Waits far below the canvas until a button leaving the level moves it over the view.
    ui.blackScreen = &node(parent, "BlackScreen", {0, -100000});
    picture(*ui.blackScreen, "ui_panel", {4000, 4000}, kCoverDepth, {0, 0, 0, 1});
    return ui;
}

}  // namespace hl
