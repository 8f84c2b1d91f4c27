/*
 * Builds the game-over scene from nothing: the backdrop of world 8, a sleeping runner, a card with
 * the text, an exit button and a music source. The button and the source are then handed to the
 * gameover script, which does the work from there. The builder is registered under the scene's
 * name.
 */
#include "frame/world.h"
#include "frontend/front_end_scenes.h"
#include "frontend/gameover.h"
#include "frontend/menu_layout.h"
#include "game/scene_names.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/widget_builder.h"

namespace hl {
namespace {

void BuildGameOverScene(World& w) {
    using namespace widgets;
    GameObject& cam = BuildWorldBackdrop(w, 8);
    (void)cam;
    auto& sleeper = w.createObject("Sleeper");
    sleeper.transform().setPosition({0, 0.3f, 0});
    sleeper.transform().setLocalScale({2, 2, 1});
    sleeper.addComponent<SpriteRenderer>()->sprite = "player_sleep";
    sleeper.addComponent<Animator>()->defaultClip = "player_sleep";

    auto& ui = Node(w, nullptr, "GameOverUI", {0, 0});
    Box(w, &ui, "Card", {0, 140}, "ui_panel", {720, 240}, 1);
    Text(w, &ui, "Title", {0, 180}, "GAME OVER", 8, {1, 0.35f, 0.4f, 1}, 2);
    // The text repeats the level and lives that gameover::onCreate() writes, so the two must
    // change together.
    Text(w, &ui, "Note", {0, 95}, "THE RUN STARTS AGAIN AT LEVEL 1-1 WITH 5 LIVES", 2, kInk, 2);
    // Above the sleeping runner, who lies on the ground at the bottom of the view.
    Button& exit = CaptionButton(w, &ui, "ExitBtn", {0, -100}, "TITLE", "ui_button", 2, 2, "ui_icon_home");
    exit.controlName = "back";
    auto& music = w.createObject("GameOverMusic");
    auto* source = music.addComponent<AudioSource>();
    if (AudioSystem* audio = AudioSystem::current()) source->setClip(audio->clip("snd_gameover_music"));
    // gameover_mode keeps its default of true, which fits the TITLE caption.
    auto* script = ui.addComponent<gameover>();
    script->exitBtn = &exit;
    script->snd_gameover = source;
}

}  // namespace

void RegisterGameOverScene() {
    Scenes::add(std::string(scene::GameOver), BuildGameOverScene);
}

}  // namespace hl
