/*
 * Builds the moving platforms and their relatives, such as the fire bar and the pressure plate
 * with the blocks it moves. Each builder receives a bare root object and adds its tag, layer,
 * kinematic body, colliders, art and, except for the moved blocks, the script that drives it. The
 * shared helpers do the common part and the builder then sets the fields its script reads,
 * including sounds looked up by name. Nothing is kept between calls, so each object gets its own
 * components and children. RegisterPlatformTemplates ties every builder to the name that levels
 * use.
 */
#include "objects/platform_templates.h"

#include "enemies/enemy_templates.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "objects/Object1.h"
#include "objects/Object11.h"
#include "objects/Object15.h"
#include "objects/Object17.h"
#include "objects/Object19.h"
#include "objects/Object2.h"
#include "objects/Object4.h"
#include "objects/Object6.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

constexpr int kPlatformOrder = 1;  // over the tiles, under coins, enemies and the player

// Adds a single renderer to `go`, so a part that needs its own sprite, position or scale has to be
// a child object with its own call.
SpriteRenderer& Art(GameObject& go, const std::string& sprite, int order = kPlatformOrder) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return *r;
}

/// A solid platform moved by its script: a kinematic body on the ground layer (the player's feet find it,
/// the tiles do not stop it), tagged for the pause message it answers. `top` is how far the solid part
/// reaches above the pivot (0: the pivot is the walking surface).
void Solid(GameObject& root, std::string_view tag, Vec2 size, float top = 0) {
    // The tag decides which pause message arrives: "ENEMY" objects get "PauseEnemy" and "OBJECT"
    // ones "PauseObject". It must match the message the object's script handles.
    root.setTag(tag);
    root.setLayer(Layers::Tile);
    root.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* box = root.addComponent<BoxCollider2D>();
    box->size = size;
    // The offset is the centre of the box, half a height below `top`. With a height of 0.16 and
    // `top` 0 the centre is at -0.08, and the box reaches from -0.16 up to the pivot.
    box->offset = {0, top - size.y * 0.5f};
}

// Prepares a looping source but does not call Play. The source belongs to `root`, and callers keep
// its address for their script.
AudioSource& Loop(GameObject& root, const std::string& clip) {
    auto* s = root.addComponent<AudioSource>();
    s->clip = ClipNamed(clip);
    s->setLoop(true);
    return *s;
}

void BuildSwing(GameObject& root) {
    Solid(root, tag::ENEMY, {0.64f, 0.16f});
    Art(root, "platform_small");
    root.addComponent<Object1>()->snd_obj = ClipNamed("snd_platform");
}

// The root carries two boxes: the solid one to stand on, and a trigger below it that blocks
// nothing.
void BuildLift(GameObject& root) {
    World& w = root.world();
    Solid(root, tag::ENEMY, {0.64f, 0.16f});
    Art(root, "platform_lift");
    // enemyMode: spikes under the lift, and the strip below its underside that they hurt from.
    auto* strip = root.addComponent<BoxCollider2D>();
    strip->isTrigger = true;
    strip->size = {0.6f, 0.08f};
    // The strip reaches from -0.24 to -0.16, so its upper edge meets the underside of the solid
    // box without overlapping it.
    strip->offset = {0, -0.2f};
    GameObject& spikes = w.createObject("spikes", &root);
    spikes.transform().setLocalPosition({0, -0.16f, 0});
    for (const float x : {-0.16f, 0.16f}) {
        GameObject& row = w.createObject("row", &spikes);
        row.transform().setLocalPosition({x, 0, 0});
        row.transform().setLocalScale({1, -1, 1});  // points down from the lift's underside
        Art(row, "object_spikes");
    }
    // Hides the spike art until something switches it on through `lift->spikes`. The trigger strip
    // sits on the root, so this leaves it in place.
    spikes.setActive(false);
    auto* lift = root.addComponent<Object2>();
    lift->spikes = &spikes;
    lift->snd_obj = ClipNamed("snd_lift");
}

void BuildTrack(GameObject& root) {
    Solid(root, tag::OBJECT, {0.64f, 0.16f});
    Art(root, "platform_metal");
    root.addComponent<Object4>()->snd_obj = ClipNamed("snd_platform");
}

// Does the work of Solid() itself because the wheel needs a circle instead of a box. The circle
// has no offset, so turning the root about its pivot leaves the collider where it is.
void BuildWheel(GameObject& root) {
    root.setTag(tag::ENEMY);
    root.setLayer(Layers::Tile);
    root.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    root.addComponent<CircleCollider2D>()->radius = 0.29f;
    Art(root, "platform_wheel");
    auto* wheel = root.addComponent<Object6>();
    wheel->rotate_velocity = 30;
    wheel->player_ride_mode = true;
    wheel->snd_obj2 = ClipNamed("snd_motor");
}

/// A row of `count` sprites along the arm (local +y) from `from`, `gap` apart.
void Arm(GameObject& root, const std::string& sprite, int count, float from, float gap) {
    // The links are children of the root and turn with it. The last one sits at from + gap *
    // (count - 1): ten links from 0.08 with a gap of 0.08 end at 0.80, short of the pendulum's
    // seat at 0.9.
    for (int i = 0; i < count; ++i) {
        GameObject& link = root.world().createObject("link" + std::to_string(i), &root);
        link.transform().setLocalPosition({0, from + gap * float(i), 0});
        Art(link, sprite);
    }
}

void BuildPendulum(GameObject& root) {
    World& w = root.world();
    constexpr float kArm = 0.9f;
    root.setTag(tag::ENEMY);
    root.setLayer(Layers::Tile);
    root.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    // Hanging straight down at 180 degrees: the arm runs along local +y, the seat at its end is turned over
    // so that it is the right way up there.
    root.transform().setLocalEulerZ(180);
    auto* seat = root.addComponent<BoxCollider2D>();
    seat->size = {0.64f, 0.16f};
    // In local space the box reaches from 0.90 to 1.06. With the root at 180 degrees local +y
    // points down, so the 0.90 edge is the upper one and lines up with the walking surface of the
    // board placed at kArm.
    seat->offset = {0, kArm + 0.08f};
    Arm(root, "object_chain", 10, 0.08f, 0.08f);
    // The hub stays at the pivot and is drawn one step higher, so it covers the links it overlaps.
    Art(w.createObject("hub", &root), "platform_hub", kPlatformOrder + 1);
    GameObject& board = w.createObject("seat", &root);
    board.transform().setLocalPosition({0, kArm, 0});
    board.transform().setLocalEulerZ(180);
    Art(board, "platform_small");
    auto* p = root.addComponent<Object6>();
    p->half_mode = true;
    p->player_ride_mode = true;
    p->rotate_velocity = 20;
    p->snd_obj2 = ClipNamed("snd_platform");
}

// Uses the enemy layer and a trigger box, not the ground layer and a solid one, so the bar passes
// through what it touches.
void BuildFireBar(GameObject& root) {
    World& w = root.world();
    root.setTag(tag::ENEMY);
    root.setLayer(Layers::Enemy);
    root.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* flames = root.addComponent<BoxCollider2D>();
    flames->isTrigger = true;
    flames->size = {0.1f, 0.62f};
    // The trigger reaches from 0.09 to 0.71 along the arm, just past the centres of the first and
    // last flames at 0.14 and 0.66.
    flames->offset = {0, 0.4f};
    Arm(root, "object_firebar", 5, 0.14f, 0.13f);
    Art(w.createObject("hub", &root), "platform_hub", kPlatformOrder + 1);
    auto* bar = root.addComponent<Object6>();
    bar->stage8_fire2_mode = true;
    bar->rotate_velocity = 60;
    bar->exp = EffectTemplate(w, tmpl::fx_explosion);
    bar->snd_obj2 = ClipNamed("snd_fire");
}

void BuildBoat(GameObject& root) {
    Solid(root, tag::OBJECT, {0.92f, 0.1f});
    Art(root, "platform_boat");
    root.addComponent<Object11>()->snd_ship = ClipNamed("snd_ship");
}

void BuildRoller(GameObject& root) {
    Solid(root, tag::OBJECT, {0.56f, 0.2f});
    Art(root, Object15::kIdleClip);
    auto* anim = root.addComponent<Animator>();
    // The clip has the same name as the sprite given to the renderer above, so both start from the
    // same art.
    anim->defaultClip = Object15::kIdleClip;
    auto* roller = root.addComponent<Object15>();
    roller->anim = anim;
    roller->snd_obj = &Loop(root, "snd_rolling");
}

void BuildPlate(GameObject& root) {
    // Here the solid part stands above the pivot: a height of 0.08 with `top` 0.1 gives a box from
    // 0.02 to 0.10.
    Solid(root, tag::ENEMY, {0.28f, 0.08f}, 0.1f);
    Art(root, "platform_plate");
    auto* plate = root.addComponent<Object17>();
    plate->snd_obj = &Loop(root, "snd_motor");
    plate->isSoundOn = true;
}

/// What a pressure plate moves: solid ground that slides (tag "TILE", so shots burst on it).
void MovedBlock(GameObject& root, const std::string& sprite, Vec2 size, float top) {
    // No script is added: the block stays where it is until another object moves it.
    Solid(root, tag::TILE, size, top);
    Art(root, sprite);
}

void BuildSlide(GameObject& root) {
    Solid(root, tag::OBJECT, {0.64f, 0.16f});
    Art(root, "platform_ice");
    auto* slide = root.addComponent<Object19>();
    slide->x_speed = 0.6f;
    slide->x_distance = 1.28f;
    slide->isSoundOn = true;
    slide->snd_obj = ClipNamed("snd_platform");
    slide->snd_obj2 = ClipNamed("snd_drop");
}

}  // namespace

void RegisterPlatformTemplates() {
    Templates::add(std::string(tmpl::platform_swing), BuildSwing);
    Templates::add(std::string(tmpl::platform_lift), BuildLift);
    Templates::add(std::string(tmpl::platform_track), BuildTrack);
    Templates::add(std::string(tmpl::platform_wheel), BuildWheel);
    Templates::add(std::string(tmpl::platform_pendulum), BuildPendulum);
    Templates::add(std::string(tmpl::firebar), BuildFireBar);
    Templates::add(std::string(tmpl::platform_boat), BuildBoat);
    Templates::add(std::string(tmpl::platform_roller), BuildRoller);
    Templates::add(std::string(tmpl::pressure_plate), BuildPlate);
    // The lambdas fit MovedBlock to a builder that takes only the root. With `top` at half its
    // height the wall is centred on its pivot, from -0.48 to 0.48, while the slab hangs below its
    // pivot like the platforms.
    Templates::add(std::string(tmpl::moving_wall), [](GameObject& root) {
        MovedBlock(root, "platform_wall", {0.32f, 0.96f}, 0.48f);
    });
    Templates::add(std::string(tmpl::moving_slab), [](GameObject& root) {
        MovedBlock(root, "platform_slab", {0.96f, 0.16f}, 0);
    });
    Templates::add(std::string(tmpl::platform_slide), BuildSlide);
}

}  // namespace hl
