/*
 * Builds the title screen and registers it under its scene name. The scene has three parts: a
 * world backdrop, a scaled scenery object whose children drift by their own scripts, and the UI
 * with its PLAY and QUIT buttons. GUIMgr is handed the play button, while the quit button calls
 * QuitAsk by method name through the UI object they share.
 */
#include "frontend/title_scene.h"

#include "frame/scenes.h"
#include "frame/world.h"
#include "frontend/GUIMgr.h"
#include "frontend/front_end_scenes.h"
#include "frontend/mainmenuObj.h"
#include "frontend/quit_ask.h"
#include "frontend/menu_layout.h"
#include "game/scene_names.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_anchor.h"

namespace hl {
namespace {

// Used for both the backdrop and TitleMaterials, so the materials painted ahead are those of the
// world the title shows.
constexpr int kTitleWorld = 1;

// The position and scale are local to the scenery, so its own scale multiplies them. Without a
// clip no Animator is added and the sprite stays a still picture, as the clouds do.
void Drifter(World& w, GameObject& scenery, const char* name, const char* sprite, Vec3 at, float speed,
             bool cloud, float scale = 1, const char* clip = nullptr) {
    auto& go = w.createObject(name, &scenery);
    go.transform().setLocalPosition(at);
    go.transform().setLocalScale({scale, scale, 1});
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = cloud ? 0 : 5;
    if (clip) go.addComponent<Animator>()->defaultClip = clip;
    auto* drift = go.addComponent<mainmenuObj>();
    drift->speed = speed;
    drift->isCloud = cloud;
}

void BuildTitleScene(World& w) {
    using namespace widgets;
    BuildWorldBackdrop(w, kTitleWorld);
    MenuMusicObject(w);
    // The drifting things wrap at +-2.2 and +-2.5 in their own units; the scenery is scaled so that those
    // edges lie just outside a 16:9 view.
    auto& scenery = w.createObject("Scenery");
    scenery.transform().setPosition({0, 0, 0});
    // An edge at 2.2 thus lies 2.86 from the centre, and one at 2.5 lies 3.25 from it. Changing
    // this scale also moves and resizes every child.
    scenery.transform().setLocalScale({1.3f, 1.3f, 1});
    Drifter(w, scenery, "Cloud1", "platform_cloud", {-1.2f, 2.05f, 0}, 0.12f, true);
    Drifter(w, scenery, "Cloud2", "platform_cloud", {0.9f, 1.8f, 0}, 0.08f, true);
    Drifter(w, scenery, "Cloud3", "platform_cloud", {2.0f, 2.2f, 0}, 0.15f, true);
    Drifter(w, scenery, "Runner", "player_run", {-1.6f, 0.27f, 0}, -0.45f, false, 1, "player_run");
    Drifter(w, scenery, "Walker", "enemy_walker_walk", {0.6f, 0.27f, 0}, -0.3f, false, 1,
            "enemy_walker_walk");

    auto& ui = Node(w, nullptr, "TitleUI", {0, 0});
    Picture(w, &ui, "Logo", {0, 170}, "title_logo", 1, 2);
    Text(w, &ui, "Tagline", {0, 70}, "A HOP ACROSS EIGHT WORLDS", 3, kInk, 2);
    Button& play =
        CaptionButton(w, &ui, "PlayBtn", {0, -90}, "PLAY", "ui_button_green", 3, 3, "ui_icon_play");
    Text(w, &ui, "Hint", {0, -175}, "CLICK, TAP OR PRESS ENTER", 2, kInk, 2);
    Text(w, &ui, "Makers", {0, -330}, "MADE BY THE HEARTLEAP DEVELOPERS", 2, {1, 1, 1, 0.8f}, 2);
    auto* gui = ui.addComponent<GUIMgr>();
    gui->playBtn = &play;
    // Escape (the pad's B, a phone's back) asks before leaving; the button says the same to a pointer.
    auto& quitCorner = Node(w, &ui, "QuitCorner", {0, 0});
    auto* corner = quitCorner.addComponent<UIAnchor>();
    corner->side = UIPivot::TopRight;
    // Left and down from the top right corner. The anchor places the parent node, and the button
    // stays at that node's origin.
    corner->offset = {-110, -60};
    Button& quit = CaptionButton(w, &quitCorner, "QuitBtn", {0, 0}, "QUIT", "ui_button", 2, 2);
    quit.controlName = "back";
    quit.selectable = false;  // Escape reaches it; the focus starts on PLAY
    // The target is the UI object, so QuitAsk must be added to that same object, as the next line
    // does.
    quit.onClick.add(ui, "OnClickQuit");
    ui.addComponent<QuitAsk>();
}

}  // namespace

std::vector<std::string> TitleMaterials() {
    return WorldBackdropMaterials(kTitleWorld);
}

// The builder is handed over as a function, not run here; it needs the world of the scene being
// opened.
void RegisterTitleScene() {
    Scenes::add(std::string(scene::Title), BuildTitleScene);
    Scenes::setFallback(std::string(scene::Title));  // a scene name that does not exist opens the title
    RegisterFrontEndScenes();
}

}  // namespace hl
