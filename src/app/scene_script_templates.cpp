// Templates whose parts come from several modules: the crumbling row with the camera's wake area that
// switches it on, the lever bridges' carrier, and templates for the player's, enemies' and emitters' scripts
// that a level places on objects of its own making: conveyors, currents and carriers, the wake areas,
// scrolling layers, hazards and stomp zones, the sinking clear coin, the sound emitters, the row of lights
// and the freezers.

#include "enemies/enemy_object.h"
#include "enemies/collision.h"
#include "objects/freezers.h"
#include "objects/moving_money.h"
#include "objects/sound_emitters.h"
#include "app/scene_script_templates.h"
#include "objects/object9.h"
#include "objects/stage_templates.h"
#include "objects/template_parts.h"
#include "platform/audio/audio_source.h"
#include "player/background.h"
#include "player/camera_active_obj.h"
#include "player/obj_collision.h"
#include "player/player_control.h"
#include "player/uv_scrolling.h"

namespace hl {
namespace {

using parts::kTile;

/// A belt or plain carrier two tiles long, its top surface at its pivot.
PlayerControl& Belt(GameObject& root, const char* sprite, bool animated) {
    parts::Solid(root);
    if (animated)
        parts::AnimatedArt(root, sprite);
    else
        parts::Art(root, sprite);
    parts::Box(root, {2 * kTile, 0.16f}, false, {0, -0.08f});
    return *root.addComponent<PlayerControl>();
}

/// A water current two tiles wide and four high above its pivot, with rising bubbles to show it.
PlayerControl& Current(GameObject& root, bool up) {
    root.setTag(tag::OBJECT);  // its hum stops with the stage ("PauseObject")
    parts::Box(root, {2 * kTile, 4 * kTile}, true, {0, 2 * kTile});
    for (int k = 0; k < 3; ++k)
        parts::AnimatedArt(parts::Child(root, "bubbles" + std::to_string(k), {(float(k) - 1) * 0.2f, (0.6f + 1.1f * float(k)) * kTile * (up ? 1.0f : 1.2f), 0}),
                           "fx_bubble");
    auto* hum = root.addComponent<AudioSource>();
    hum->clip = ClipNamed("snd_current");
    hum->loop = true;
    auto* pc = root.addComponent<PlayerControl>();
    (up ? pc->isWaterUp : pc->isWaterDown) = true;
    pc->snd_obj = hum;
    return *pc;
}

/// A trigger area of `w` x `h` tiles centred on the pivot.
void Area(GameObject& root, float w, float h) {
    parts::Box(root, {w * kTile, h * kTile}, true);
}

void BuildBoulder(GameObject& root) {
    auto* rb = root.addComponent<Rigidbody2D>();
    rb->setMass(3);
    parts::Circle(root, 0.15f);
    parts::Art(root, "object_rock");
    root.addComponent<CameraActiveObj>()->snd_touch = ClipNamed("snd_touch");
}

void BuildCrate(GameObject& root) {
    root.setTag(tag::OBJECT);
    root.setLayer(Layers::Tile);
    root.addComponent<Rigidbody2D>()->setFreezeRotation(true);
    parts::Box(root, {kTile, kTile});
    parts::Art(root, "object_crate");
}

void BuildLights(GameObject& root) {
    auto* r = root.addComponent<RandomEffect>();
    for (int k = 0; k < RandomEffect::kLights; ++k) {
        GameObject& light = parts::Child(root, "light" + std::to_string(k), {float(k) * kTile, 0, 0});
        parts::AnimatedArt(light, "fx_celebration");
        light.setActive(false);
        r->lights[size_t(k)] = &light;
    }
}

void Device(GameObject& go) {
    go.setTag(tag::OBJECT);
}

// The crumbling row: eight stones a tile wide in a row to the right of its pivot, the top half of the cell.
// The row sleeps until the camera comes near (the wake area around it, objCollsion), then crumbles once the
// player steps into its area.
constexpr int kCrumblePieces = 8;

void BuildCrumbleRow(GameObject& root) {
    const float width = kCrumblePieces * kTile;
    const Vec2 centre{(kCrumblePieces - 1) * kTile * 0.5f, 0};
    parts::Box(root, {width + 2 * kTile, 3 * kTile}, true, centre);
    GameObject& row = parts::Child(root, "row");
    Device(row);
    parts::Box(row, {width, kTile}, true, {centre.x, kTile * 0.5f + 0.08f});
    auto* o = row.addComponent<Object9>();
    o->index = kCrumblePieces;
    for (int k = 0; k < kCrumblePieces; ++k) {
        GameObject& piece = parts::Child(row, "piece" + std::to_string(k), {float(k) * kTile, kTile * 0.5f, 0});
        parts::Solid(piece);
        parts::Art(piece, "object_crumble_piece");
        parts::Box(piece, {kTile, kTile * 0.5f}, false, {0, -kTile * 0.25f});
        o->obj[size_t(k)] = &piece;
    }
    auto* wake = root.addComponent<objCollsion>();
    wake->obj = &row;
}

}  // namespace

void RegisterSceneScriptTemplates() {
    Templates::add(std::string(tmpl::crumble_row), BuildCrumbleRow);
    for (const bool turning : {false, true})
        Templates::add(std::string(turning ? tmpl::lever_bridge_turning : tmpl::lever_bridge), [turning](GameObject& root) {
            BuildLeverBridge(root, turning);
            if (Transform* bridge = root.transform().find("bridge"))
                bridge->gameObject().addComponent<PlayerControl>()->isParent = true;
        });
    Templates::add("conveyor_left", [](GameObject& root) { Belt(root, "platform_conveyor", true).isLeft = true; });
    Templates::add("conveyor_right", [](GameObject& root) { Belt(root, "platform_conveyor", true).isRight = true; });
    Templates::add("carrier", [](GameObject& root) {
        parts::Kinematic(root);
        Belt(root, "platform_metal", false).isParent = true;
    });
    Templates::add("current_up", [](GameObject& root) { Current(root, true); });
    Templates::add("current_down", [](GameObject& root) { Current(root, false); });

    Templates::add("boulder", BuildBoulder);
    Templates::add("on_screen", [](GameObject& root) {
        parts::Art(root, "object_crate");
        root.addComponent<normalObj>();
    });
    Templates::add("wake_area", [](GameObject& root) {
        Area(root, 6, 10);
        root.addComponent<objCollsion>();
    });
    Templates::add("wake_area_group", [](GameObject& root) {
        Area(root, 6, 10);
        root.addComponent<objCollision2>();
    });
    Templates::add("scrolling_layer", [](GameObject& root) {
        auto& r = parts::Art(root, "", -20);
        r.drawMode = SpriteDrawMode::Tiled;
        r.size = {5.12f, 3.2f};
        r.material.edit().mainTexture = "world1_bgB";
        root.addComponent<UvScrolling>()->x_speed = 0.02f;
    });
    Templates::add("drifting_layer", [](GameObject& root) {
        auto& r = parts::Art(root, "", -20);
        r.drawMode = SpriteDrawMode::Tiled;
        r.size = {5.12f, 3.2f};
        r.material.edit().mainTexture = "world1_bgA";
        root.addComponent<background>()->bg_speed = 0.05f;
    });

    Templates::add("stomp_zone", [](GameObject& root) {
        parts::Box(root, {0.22f, 0.08f}, true);
        auto* z = root.addComponent<collision>();
        z->snd_hit = ClipNamed("snd_hit");
    });
    Templates::add("hazard_area", [](GameObject& root) {
        root.setTag(tag::ENEMY);
        root.setLayer(Layers::Enemy);
        Area(root, 1, 1);
        root.addComponent<EnemyObject>();
    });
    Templates::add("spikes", [](GameObject& root) {
        root.setTag(tag::ENEMY);
        root.setLayer(Layers::Enemy);
        Animator& a = parts::AnimatedArt(root, "object_spikes");
        parts::Box(root, {kTile - 0.04f, 0.1f}, true, {0, 0.06f});
        root.addComponent<EnemyAnimObject>()->anim = &a;
    });
    Templates::add("clear_coin", [](GameObject& root) {
        parts::AnimatedArt(root, "coin", true, 2);
        root.addComponent<clearMoney>();
    });

    Templates::add("sound_touch", [](GameObject& root) {
        parts::Box(root, {kTile, kTile});
        parts::Solid(root);
        parts::Art(root, "object_crate");
        root.addComponent<SoundObj>()->snd_obj = ClipNamed("snd_touch");
    });
    Templates::add("sound_loop", [](GameObject& root) {
        root.setTag(tag::ENEMY);
        Area(root, 3, 3);
        auto* src = root.addComponent<AudioSource>();
        src->clip = ClipNamed("snd_motor");
        src->loop = true;
        root.addComponent<SoundLoopObj>()->snd_obj = src;
    });
    Templates::add("sound_repeat", [](GameObject& root) {
        root.setTag(tag::ENEMY);
        Area(root, 3, 3);
        auto* s = root.addComponent<SoundRotationObj>();
        s->snd_obj = ClipNamed("snd_countdown");
        s->delay_count = 5;
    });
    Templates::add("light_row", BuildLights);

    Templates::add("freeze_anim", [](GameObject& root) {
        root.setTag(tag::OBJECT);
        parts::AnimatedArt(root, "object_firebar");
        root.addComponent<AnimationStop>();
    });
    Templates::add("freeze_body", [](GameObject& root) {
        BuildCrate(root);
        root.addComponent<RigidbodyStop>();
    });
    Templates::add("stop_object", [](GameObject& root) {
        BuildCrate(root);
        root.addComponent<StopObject>()->isRigidbody = true;
    });
}

}  // namespace hl
