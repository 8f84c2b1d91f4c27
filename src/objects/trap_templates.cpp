// Traps: the swinging hazard, the fire jet, the wooden platform that gives way, the bouncing ball and the
// vanishing platform. The crumbling row, which the camera's wake area switches on, is registered with the
// game (src/app/scene_script_templates.cpp).

#include "game/effect_control.h"
#include "enemies/enemy_templates.h"
#include "objects/object10.h"
#include "objects/object13.h"
#include "objects/object14.h"
#include "objects/object16.h"
#include "objects/object7.h"
#include "objects/stage_templates.h"
#include "objects/template_parts.h"
#include "platform/audio/audio_source.h"

namespace hl {
namespace {

using parts::kTile;

/// Hazards are "ENEMY"s: the game-over pause broadcast reaches them with "PauseEnemy".
void Hazard(GameObject& go) {
    go.setTag(tag::ENEMY);
    go.setLayer(Layers::Enemy);
}

/// Moving stage objects are "OBJECT"s: the broadcast reaches them with "PauseObject".
void Device(GameObject& go) {
    go.setTag(tag::OBJECT);
}

// The swinging hazard: a spiked ball on a chain three tiles long, hanging from its pivot. At angle 0 the
// chain points up; it swings across the bottom, starting 60 degrees from the top.
constexpr float kSwingLength = 3 * kTile;
constexpr float kSwingStart = 60;
constexpr int kChainLinks = 7;

void BuildSwingHazard(GameObject& root) {
    Hazard(root);
    parts::Kinematic(root);
    parts::Circle(root, 0.13f, true, {0, kSwingLength});
    for (int k = 1; k <= kChainLinks; ++k)
        parts::Art(parts::Child(root, "chain" + std::to_string(k), {0, kSwingLength * float(k) / (kChainLinks + 1), 0}),
                   "object_chain");
    parts::Art(parts::Child(root, "ball", {0, kSwingLength, 0}), "object_swing_ball", parts::kObjectOrder + 1);
    auto* o = root.addComponent<Object7>();
    o->obj_velocity = 2;
    root.transform().setLocalEulerZ(kSwingStart);
}

// The fire jet: a nozzle in the lower half of its cell and the flame that rises three tiles above it.
void BuildFireJet(GameObject& root) {
    Hazard(root);
    Animator& a = parts::AnimatedArt(root, Object10::kFireClip, false);
    root.getComponent<SpriteRenderer>()->sprite = "stage8_fire_idle";
    parts::Art(parts::Child(root, "nozzle"), "stage8_fire_nozzle", parts::kObjectOrder + 1);
    parts::Box(root, {0.18f, 0.8f}, true, {0, 0.46f});
    auto* o = root.addComponent<Object10>();
    o->anim = &a;
    o->exp = EffectTemplate(root.world(), tmpl::fx_explosion);
    o->snd_fire = ClipNamed("snd_fire");
}

// The wooden platform that gives way: two tiles of plank hanging from its pivot (its top surface).
void BuildWoodPlatform(GameObject& root) {
    Device(root);
    root.setLayer(Layers::Tile);
    parts::Kinematic(root);
    parts::Art(root, "platform_small");
    parts::Box(root, {2 * kTile, 0.16f}, false, {0, -0.08f});
    auto* o = root.addComponent<Object13>();
    o->collider_obj = &root;
    o->snd_wood = ClipNamed("snd_wood");
}

// The bouncing ball: 0.2 across, probing 0.03 beyond its edge on each side.
void BuildBounceBall(GameObject& root) {
    Hazard(root);
    auto* rb = root.addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setFreezeRotation(true);
    parts::Circle(root, 0.1f, true);
    parts::AnimatedArt(root, "object_bounce_ball");
    auto* o = root.addComponent<Object14>();
    o->ball_speed = 1;
    o->layerMask = LayerMask::Of(Layers::Tile);
    const float e = 0.13f, s = 0.07f;
    struct End {
        const char* name;
        Vec3 at;
        Ref<GameObject> Object14::*field;
    };
    for (const End& end : {End{"lineA1", {-s, e, 0}, &Object14::lineA1}, End{"lineA2", {s, e, 0}, &Object14::lineA2},
                           End{"lineB1", {-s, -e, 0}, &Object14::lineB1}, End{"lineB2", {s, -e, 0}, &Object14::lineB2},
                           End{"lineC1", {e, -s, 0}, &Object14::lineC1}, End{"lineC2", {e, s, 0}, &Object14::lineC2},
                           End{"lineD1", {-e, -s, 0}, &Object14::lineD1}, End{"lineD2", {-e, s, 0}, &Object14::lineD2}})
        (*o).*(end.field) = &parts::Child(root, end.name, end.at);
    auto* snd = root.addComponent<AudioSource>();
    snd->clip = ClipNamed("snd_ball");
    o->snd_ball = snd;
}

// The vanishing platform: two tiles of cracked stone hanging from its pivot (its top surface).
void BuildVanishPlatform(GameObject& root) {
    parts::Solid(root);
    Device(root);
    parts::Kinematic(root);
    parts::Art(root, Object16::kShown);
    parts::Box(root, {2 * kTile, 0.16f}, false, {0, -0.08f});
    auto* o = root.addComponent<Object16>();
    o->snd_obj = ClipNamed("snd_platform");
}

}  // namespace

void RegisterTrapTemplates() {
    Templates::add(std::string(tmpl::swing_hazard), BuildSwingHazard);
    Templates::add(std::string(tmpl::fire_jet), BuildFireJet);
    Templates::add(std::string(tmpl::wood_platform), BuildWoodPlatform);
    Templates::add(std::string(tmpl::bounce_ball), BuildBounceBall);
    Templates::add(std::string(tmpl::vanish_platform), BuildVanishPlatform);
}

}  // namespace hl
