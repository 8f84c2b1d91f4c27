#include "enemies/shot_templates.h"

#include <functional>
#include <string>

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_create.h"
#include "enemies/enemy_templates.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

constexpr int kShotOrder = 6;     // with the other bullets: over stage objects, under effects
constexpr int kSpawnerOrder = 3;  // behind what comes out of it

struct Body {
    float radius = 0.05f;
    float gravity = 0;   // gravity scale: most shots fly on their own numbers
    bool solid = false;  // a solid circle as well as the trigger (rolling and hopping shots)
};

/// A shot: tag "BULLET", a body, a trigger circle (its first collider, the one a stomp switches off), its art
/// playing, and the EnemyBullet script that `setup` tunes.
void Shot(std::string_view name, const char* art, Body shape, std::function<void(EnemyBullet&)> setup) {
    Templates::add(std::string(name), [art, shape, setup = std::move(setup)](GameObject& root) {
        World& w = root.world();
        root.setTag(tag::BULLET);
        auto* rb = root.addComponent<Rigidbody2D>();
        rb->setGravityScale(shape.gravity);
        rb->setFreezeRotation(true);  // shots turn by their rules, never by a knock
        auto* trigger = root.addComponent<CircleCollider2D>();
        trigger->radius = shape.radius;
        trigger->isTrigger = true;
        if (shape.solid) {
            auto* solid = root.addComponent<CircleCollider2D>();
            solid->radius =
                shape.radius * 0.75f;  // inside the trigger: the player is hit before it is pushed
            solid->friction = 0;
        }
        auto* r = root.addComponent<SpriteRenderer>();
        r->sprite = art;
        r->sortingOrder = kShotOrder;
        auto* a = root.addComponent<Animator>();
        a->defaultClip = art;
        auto* b = root.addComponent<EnemyBullet>();
        b->expLarge = EffectTemplate(w, tmpl::fx_explosion);
        b->bullet_name = art;
        b->bullet_speed = 2.0f;
        b->destroy_time = 5.0f;
        setup(*b);
    });
}

void Spawner(std::string_view name, std::function<void(EnemyCreate&, World&)> setup) {
    Templates::add(std::string(name), [setup = std::move(setup)](GameObject& root) {
        root.setTag(tag::CREATE);
        auto* r = root.addComponent<SpriteRenderer>();
        r->sprite = "object_spawner";
        r->sortingOrder = kSpawnerOrder;
        auto* s = root.addComponent<EnemyCreate>();
        s->snd_create = ClipNamed("snd_bullet");
        setup(*s, root.world());
    });
}

}  // namespace

void RegisterShotTemplates() {
    // The two halves of a split missile, fanning out up and down.
    Shot(tmpl::bullet_fragment_up, "bullet_fragment", {0.04f}, [](EnemyBullet& b) {
        b.cross_mode = true;
        b.cross_speed = 1.2f;
        b.destroy_time = 3;
    });
    Shot(tmpl::bullet_fragment_down, "bullet_fragment", {0.04f}, [](EnemyBullet& b) {
        b.cross_mode = true;
        b.cross_speed = -1.2f;
        b.destroy_time = 3;
    });
    Shot(tmpl::bullet_missile, "bullet_missile", {0.06f}, [](EnemyBullet& b) {
        World& w = b.world();
        b.missile_mode = true;
        b.bullet_speed = 1.6f;
        b.bullet1 = BulletTemplate(w, tmpl::bullet_fragment_up);
        b.bullet2 = BulletTemplate(w, tmpl::bullet_fragment_down);
    });
    Shot(tmpl::bullet_random, "bullet_needle", {0.04f}, [](EnemyBullet& b) {
        b.random_mode = true;
        b.s_random = -20;
        b.e_random = 21;
    });
    // Falls from above: direction 1 sends a vertical shot down.
    Shot(tmpl::bullet_vertical, "bullet_spike", {0.06f}, [](EnemyBullet& b) {
        b.vertical_mode = true;
        b.bullet_speed = 1.5f;
    });
    Shot(tmpl::bullet_cross, "bullet_ice", {0.05f}, [](EnemyBullet& b) {
        b.cross_mode = true;
        b.cross_speed = 1.5f;
    });
    // The guns' darts point the way they fly: tilted 30 degrees down, or 45 up or down.
    Shot(tmpl::bullet_cross_gun, "bullet_arrow", {0.04f}, [](EnemyBullet& b) {
        b.cross_mode = b.cross_gun_mode = true;
        b.cross_speed = -1.155f;  // tan 30 x 2
    });
    Shot(tmpl::bullet_cross_left, "bullet_arrow", {0.04f}, [](EnemyBullet& b) {
        b.cross_mode = b.isLeftSideWeapon = true;
        b.cross_speed = 2;
    });
    Shot(tmpl::bullet_cross_right, "bullet_arrow", {0.04f}, [](EnemyBullet& b) {
        b.cross_mode = b.isRightSideWeapon = true;
        b.cross_speed = -2;
    });
    Shot(tmpl::bullet_zigzag, "bullet_leaf", {0.05f}, [](EnemyBullet& b) {
        b.zigzag_mode = true;
        b.bullet_speed = 1.5f;
        b.zigzag_distance = 1.5f;
        b.zigzag_speed = 0.1f;
    });
    Shot(tmpl::bullet_parabola, "bullet_snowball", {0.06f}, [](EnemyBullet& b) {
        b.parabola_mode = true;
        b.bullet_speed = 1.5f;
        b.cross_speed = 3;
        b.parabola_angle = 0.1f;
        b.parabola_speed = 3;
    });
    Shot(tmpl::bullet_dog, "bullet_dog", {0.07f}, [](EnemyBullet& b) {
        b.dog_mode = b.isEnemy = true;
        b.dog_speed = 1.5f;
        b.snd_enemy = ClipNamed("snd_hit");
    });
    Shot(tmpl::bullet_super, "bullet_star", {0.06f}, [](EnemyBullet& b) {
        b.super_mode = true;
        b.bullet_speed = 1.5f;
        b.super_velocity = 0.02f;
    });
    // Leaves with no speed of its own: it sinks from the muzzle, then climbs straight up.
    Shot(tmpl::bullet_boost, "bullet_balloon", {0.06f}, [](EnemyBullet& b) {
        b.boostMode = b.super_mode = true;
        b.super_velocity = 0.03f;
        b.destroy_time = 6;
    });
    // Thrown forward, it falls and bursts on the ground, or on any other shot it meets.
    Shot(tmpl::bullet_dynamite, "bullet_bomb", {0.07f, 1.0f}, [](EnemyBullet& b) {
        b.dinamait_mode = true;
        b.bullet_speed = 1.2f;
    });
    Shot(tmpl::bullet_random_cross, "bullet_needle", {0.04f},
         [](EnemyBullet& b) { b.random_cross_mode = true; });
    Shot(tmpl::bullet_random_cross2, "bullet_arrow", {0.04f}, [](EnemyBullet& b) {
        b.random_cross_mode2 = true;
        b.bullet_speed = 1.5f;
    });
    Shot(tmpl::bullet_homing, "bullet_homing", {0.06f}, [](EnemyBullet& b) {
        b.lead_missile_mode = true;
        b.destroy_time = 8;
    });
    Shot(tmpl::bullet_dolphin, "bullet_dolphin", {0.08f}, [](EnemyBullet& b) {
        b.dolphine_mode = b.isEnemy = true;
        b.bullet_speed = 1.2f;
        b.cross_speed = 3;
        b.parabola_angle = 0.08f;
        b.parabola_speed = 3;
        b.dolphine_angle = 0.8f;
        b.destroy_time = 4;
        b.snd_enemy = ClipNamed("snd_hit");
    });
    // Rolls along the ground on a solid circle, hopping at every touch of "TILE".
    Shot(tmpl::bullet_orange, "bullet_orange", {0.07f, 1.0f, true}, [](EnemyBullet& b) {
        b.orange_mode = b.isEnemy = true;
        b.bullet_speed = 1.2f;
        b.destroy_time = 8;
    });
    // A fire breath 30 degrees down, sagging as it goes.
    Shot(tmpl::bullet_dragon, "bullet_fire", {0.06f}, [](EnemyBullet& b) {
        b.dragon_mode = b.parabola_mode = true;
        b.bullet_speed = 1.8f;
        b.cross_speed = 0;
        b.parabola_angle = 0.01f;
        b.parabola_speed = 1;
    });

    Spawner(tmpl::spawner, [](EnemyCreate& s, World& w) { s.bullet_obj = BulletTemplate(w, tmpl::bullet); });
    Spawner(tmpl::spawner_enemy, [](EnemyCreate& s, World& w) {
        s.isEnemy = true;
        s.delayTime = 4;
        if (GameObject* t = w.loadTemplate(tmpl::enemy_walker)) s.enemy_obj = t->getComponent<Enemy>();
    });
}

}  // namespace hl
