#include "enemies/enemy_variant_templates.h"

#include "enemies/Enemy10.h"
#include "enemies/Enemy3.h"
#include "enemies/Enemy4.h"
#include "enemies/Enemy5.h"
#include "enemies/Enemy6.h"
#include "enemies/Enemy7.h"
#include "enemies/Enemy8.h"
#include "enemies/Enemy9.h"
#include "enemies/contact_relay.h"
#include "enemies/enemy.h"
#include "enemies/enemy2.h"
#include "enemies/enemy_object.h"
#include "enemies/enemy_templates.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

// Same drawing order as the walker: over the stage objects, under bullets and effects.
constexpr int kEnemyOrder = 5;

void Picture(GameObject& go, const std::string& sprite, bool animated = true) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = kEnemyOrder;
    if (!animated) return;
    auto* a = go.addComponent<Animator>();
    a->defaultClip = sprite;
}

Rigidbody2D& Body(GameObject& go, RigidbodyType2D type) {
    auto* rb = go.addComponent<Rigidbody2D>();
    rb->setBodyType(type);
    rb->setFreezeRotation(true);
    return *rb;
}

BoxCollider2D& Box(GameObject& go, Vec2 size, Vec2 offset, bool trigger = true) {
    auto* box = go.addComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = trigger;
    if (!trigger) box->friction = 0.6f;
    return *box;
}

/// A variant that meets the player through a trigger and is moved by its script.
GameObject& Hazard(GameObject& root) {
    root.setTag(tag::ENEMY);
    root.setLayer(Layers::Enemy);
    Body(root, RigidbodyType2D::Kinematic);
    return root;
}

void StompEffects(World& w, Ref<EffectControl>& first, Ref<EffectControl>& second, AudioClipRef& hit) {
    first = EffectTemplate(w, tmpl::fx_stomp);
    second = EffectTemplate(w, tmpl::fx_hit);
    hit = ClipNamed("snd_hit");
}

enemy2& Patroller(GameObject& root, const std::string& art, Vec2 size, Vec2 offset) {
    Hazard(root);
    Picture(root, art + "_walk");
    Box(root, size, offset);
    auto* e = root.addComponent<enemy2>();
    e->enemy_hitName = art + "_hit";
    StompEffects(root.world(), e->expDead, e->expDead2, e->snd_hit);
    return *e;
}

void Enemy2Templates() {
    Templates::add(std::string(tmpl::enemy2_bee), [](GameObject& root) {
        enemy2& e = Patroller(root, "enemy_bee", {0.18f, 0.14f}, {0, 0});
        e.vertical_mode = true;
        e.y_speed = 0.5f;
        e.high_bound = 0.4f;
        e.low_bound = 0.4f;
    });
    Templates::add(std::string(tmpl::enemy2_bird), [](GameObject& root) {
        enemy2& e = Patroller(root, "enemy_bird", {0.18f, 0.12f}, {0, 0});
        e.x_speed = 0.6f;
        e.high_bound = 0.8f;
        e.low_bound = 0.8f;
    });
    Templates::add(std::string(tmpl::enemy2_mine), [](GameObject& root) {
        // Spikes all round: it cannot be stomped, so every touch kills.
        enemy2& e = Patroller(root, "enemy_mine", {0.18f, 0.18f}, {0, 0.12f});
        e.isUndead = true;
        e.vertical_mode = true;
        e.y_speed = 0.4f;
        e.high_bound = 0.5f;
        e.low_bound = 0.1f;
    });
    Templates::add(std::string(tmpl::enemy2_train), [](GameObject& root) {
        // A carrier: a solid roof the player stands on (on the layer the player's ground casts see), and no
        // trigger, so it neither kills nor is stomped.
        root.setTag(tag::ENEMY);
        root.setLayer(Layers::Default);
        Body(root, RigidbodyType2D::Kinematic);
        Picture(root, "enemy_train");
        Box(root, {0.56f, 0.16f}, {-0.02f, 0.16f}, false);
        GameObject& sound = root.world().createObject("snd_train", &root);
        auto* src = sound.addComponent<AudioSource>();
        src->clip = ClipNamed("snd_train");
        src->loop = true;
        auto* e = root.addComponent<enemy2>();
        e->train_mode = true;
        e->isUndead = true;
        e->x_speed = 0.6f;
        e->high_bound = 1.5f;
        e->low_bound = 1.5f;
        e->snd_train = src;
    });
    Templates::add(std::string(tmpl::enemy2_tank), [](GameObject& root) {
        Hazard(root);
        Picture(root, "enemy_tank", false);  // a still picture: the tank has no animator
        Box(root, {0.42f, 0.2f}, {0, 0.1f});
        auto* e = root.addComponent<enemy2>();
        e->stage8_tank_mode = true;
        e->enemy_life = 2;
        e->x_speed = 0.4f;
        e->high_bound = 1.0f;
        e->low_bound = 1.0f;
        StompEffects(root.world(), e->expDead, e->expDead2, e->snd_hit);
    });
}

void HazardTemplates() {
    Templates::add(std::string(tmpl::enemy3_spider), [](GameObject& root) {
        Hazard(root);
        Picture(root, "enemy_spider_walk");
        Box(root, {0.16f, 0.14f}, {0, 0});
        auto* e = root.addComponent<Enemy3>();
        e->enemy_speed = 0.6f;
        e->w_distance = 0.96f;
        e->h_distance = 0.64f;
    });
    for (bool reverse : {false, true}) {
        Templates::add(std::string(reverse ? tmpl::enemy4_turret_reverse : tmpl::enemy4_turret),
                       [reverse](GameObject& root) {
                           Hazard(root);
                           // The picture's pivot is the muzzle: the shots leave from the turret's position.
                           Picture(root, "enemy_turret_idle", false);
                           root.getComponent<SpriteRenderer>()->flipX = reverse;
                           root.addComponent<Animator>()->playOnStart = false;
                           Box(root, {0.24f, 0.3f}, {reverse ? -0.12f : 0.12f, 0});
                           auto* e = root.addComponent<Enemy4>();
                           e->enemy_bullet =
                               BulletTemplate(root.world(), reverse ? tmpl::bullet_reverse : tmpl::bullet);
                           e->object_name = "enemy_turret_fire";
                       });
    }
    Templates::add(std::string(tmpl::enemy5_fish), [](GameObject& root) {
        root.setTag(tag::ENEMY);
        auto* e = root.addComponent<Enemy5>();
        e->amtX = 0.5f;
        e->amtY = 1.2f;
        GameObject& fish = root.world().createObject("fish", &root);
        fish.setTag(tag::ENEMY);
        fish.setLayer(Layers::Enemy);
        Body(fish, RigidbodyType2D::Kinematic);
        Picture(fish, "enemy_fish_walk");
        Box(fish, {0.18f, 0.1f}, {0, 0});
        fish.addComponent<EnemyObject>();
        e->fish = &fish;
    });
    Templates::add(std::string(tmpl::enemy6_spinner), [](GameObject& root) {
        root.setTag(tag::ENEMY);
        root.setLayer(Layers::Enemy);
        auto& rb = Body(root, RigidbodyType2D::Dynamic);
        rb.setDrag(1.5f);  // falls at a steady pace, not faster every time it comes round
        Picture(root, "enemy_spinner");
        // Behind the tiles (drawn at -10): it drops out through the ground rather than over it.
        root.getComponent<SpriteRenderer>()->sortingOrder = -11;
        auto* circle = root.addComponent<CircleCollider2D>();
        circle->radius = 0.09f;
        circle->isTrigger = true;
        auto* e = root.addComponent<Enemy6>();
        e->penguin = &root;
    });
    Templates::add(std::string(tmpl::enemy7_ghost), [](GameObject& root) {
        // Pivot at the bottom of its box as the walker's, so the stomp line is the middle of the box.
        Hazard(root);
        Box(root, {0.2f, 0.2f}, {0, 0.1f});
        GameObject& art = root.world().createObject("art", &root);
        art.transform().setLocalPosition({0, 0.12f, 0});
        Picture(art, "enemy_ghost_walk");
        auto* e = root.addComponent<Enemy7>();
        e->enemy_hitName = "enemy_ghost_hit";
        StompEffects(root.world(), e->expDead, e->expDead2, e->snd_hit);
    });
    Templates::add(std::string(tmpl::enemy8_penguin), [](GameObject& root) {
        Hazard(root);
        Picture(root, "stage2_ballpenguin");
        Box(root, {0.2f, 0.26f}, {0, 0.13f});
        GameObject& ball = root.world().createObject("ball", &root);
        ball.transform().setLocalPosition({0, 0.7f, 0});
        ball.setTag(tag::ENEMY);
        // Not on the enemies' layer: the stage lets enemies pass through each other, and the keeper must
        // meet its ball.
        ball.setLayer(Layers::Default);
        Body(ball, RigidbodyType2D::Dynamic);
        Picture(ball, "stage2_ball");
        auto* circle = ball.addComponent<CircleCollider2D>();
        circle->radius = 0.09f;
        circle->isTrigger =
            true;  // the keeper's toy: it passes through the runner, who can come down on the keeper
        auto* e = root.addComponent<Enemy8>();
        e->ball = &ball;
        StompEffects(root.world(), e->expDead, e->expDead2, e->snd_hit);
        e->snd_ball = ClipNamed("snd_ball");
    });
    Templates::add(std::string(tmpl::enemy9_frog), [](GameObject& root) {
        root.setTag(tag::ENEMY);
        root.setLayer(Layers::Enemy);
        Body(root, RigidbodyType2D::Dynamic);
        Picture(root, "enemy_frog_walk");
        Box(root, {0.2f, 0.14f}, {0, 0.08f});
        GameObject& foot = root.world().createObject("foot", &root);
        foot.setLayer(Layers::EnemyFoot);
        auto& footBox = Box(foot, {0.16f, 0.06f}, {0, 0.03f}, false);
        footBox.friction = 0;
        foot.addComponent<ContactRelay>();
        auto* e = root.addComponent<Enemy9>();
        e->isReverse = true;  // toward the runner, who comes from the left
        e->effect = EffectTemplate(root.world(), tmpl::fx_explosion);
    });
}

void WaypointTemplates() {
    Templates::add(std::string(tmpl::waypoint), [](GameObject&) {});
    Templates::add(std::string(tmpl::enemy10_bee), [](GameObject& root) {
        Hazard(root);
        Picture(root, "enemy_bee_walk");
        Box(root, {0.18f, 0.14f}, {0, 0});
        auto* e = root.addComponent<Enemy10>();
        e->speed = 0.015f;
        e->angle_value = 4;
    });
    Templates::add(std::string(tmpl::platform_waypoint), [](GameObject& root) {
        root.setTag(tag::OBJECT);
        root.setLayer(Layers::Default);
        Body(root, RigidbodyType2D::Kinematic);
        Picture(root, "platform_small", false);
        Box(root, {0.64f, 0.12f}, {0, -0.06f}, false);
        auto* e = root.addComponent<Enemy10>();
        e->isObject = true;
        e->speed = 0.01f;
        e->isSoundOn = true;
        e->snd_obj = ClipNamed("snd_platform");
    });
}

/// The walker in two of its modes, for the art that calls for them.
void WalkerTemplates() {
    Templates::add(std::string(tmpl::enemy_robot), [](GameObject& root) {
        // Walks until its first stomp, then runs at twice the speed with its red eyes: two stomps in all.
        Enemy& e = BuildWalker(root, "enemy_robot");
        e.runrobot_mode = true;
        e.enemy_fireName = "enemy_robot_run";
        e.enemy_life = 1;
        e.enemy_speed = 0.35f;
    });
    Templates::add(std::string(tmpl::enemy_mine), [](GameObject& root) {
        // Creeps along; stomped it dies as a walker does, touched it goes off and takes the player with it.
        Enemy& e = BuildWalker(root, "enemy_mine");
        e.mine_mode = true;
        e.exp_bullet = EffectTemplate(root.world(), tmpl::fx_explosion);
        e.enemy_speed = 0.2f;
    });
}

}  // namespace

void RegisterEnemyVariantTemplates() {
    Enemy2Templates();
    HazardTemplates();
    WaypointTemplates();
    WalkerTemplates();
}

}  // namespace hl
