#include "enemies/enemy_templates.h"

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_variant_templates.h"
#include "enemies/shot_templates.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/effect_control.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

// Drawing order inside the Default layer: stage objects, then enemies and bullets, then effects on top.
constexpr int kEnemyOrder = 5;
constexpr int kBulletOrder = 6;
constexpr int kEffectOrder = 10;

Animator& Drawn(GameObject& go, const std::string& clip, int order, bool playOnStart = true) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = clip;
    r->sortingOrder = order;
    auto* a = go.addComponent<Animator>();
    a->defaultClip = clip;
    a->playOnStart = playOnStart;
    return *a;
}

// Lifetimes are the clips' own lengths (frames / fps) so the last frame is shown in full.
void Effect(std::string_view name, float seconds, const char* sound) {
    Templates::add(std::string(name), [clip = std::string(name), seconds, sound](GameObject& root) {
        Drawn(root, clip, kEffectOrder, false);
        auto* fx = root.addComponent<EffectControl>();
        fx->destroyTime = seconds;
        if (sound) fx->snd_effect = ClipNamed(sound);
    });
}

void Bullet(std::string_view name, bool reverse) {
    Templates::add(std::string(name), [reverse](GameObject& root) {
        root.setTag(tag::BULLET);
        auto* rb = root.addComponent<Rigidbody2D>();
        rb->setGravityScale(0);  // a straight shot flies level on the velocity it leaves with
        rb->setFreezeRotation(true);
        auto* circle = root.addComponent<CircleCollider2D>();
        circle->radius = 0.05f;
        circle->isTrigger = true;
        Drawn(root, "bullet_ball", kBulletOrder);
        auto* b = root.addComponent<EnemyBullet>();
        b->expLarge = EffectTemplate(root.world(), tmpl::fx_explosion);
        b->bullet_speed = 2.0f;
        b->destroy_time = 4.0f;
        b->reverse_mode = reverse;
    });
}

/// The walking enemy's body: a trigger box that meets the player and the "TILE2" markers, and a small solid
/// foot on a child that stands on the ground. The foot is much lower than the box, so a falling player is
/// inside the box (a stomp) a few steps before it could land on the foot.
Enemy& WalkerBody(GameObject& root, const std::string& art) {
    World& w = root.world();
    root.setTag(tag::ENEMY);
    root.setLayer(Layers::Enemy);
    auto* rb = root.addComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    auto* box = root.addComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.22f, 0.22f};
    box->offset = {0, 0.11f};
    GameObject& foot = w.createObject("foot", &root);
    foot.setLayer(Layers::EnemyFoot);  // stands on the ground; the game lets the player pass through it
    auto* footBox = foot.addComponent<BoxCollider2D>();
    footBox->size = {0.14f, 0.1f};
    footBox->offset = {0, 0.05f};
    footBox->friction = 0;
    Drawn(root, art + "_walk", kEnemyOrder);
    auto* e = root.addComponent<Enemy>();
    e->enemy_name = art + "_walk";
    e->enemy_fireName = art + "_fire";
    e->enemy_hitName = art + "_hit";
    e->enemy_speed = 0.4f;
    e->expDead = EffectTemplate(w, tmpl::fx_stomp);
    e->expDead2 = EffectTemplate(w, tmpl::fx_hit);
    e->snd_hit = ClipNamed("snd_hit");
    return *e;
}

}  // namespace

Enemy& BuildWalker(GameObject& root, const std::string& art) {
    return WalkerBody(root, art);
}

EffectControl* EffectTemplate(World& world, std::string_view name) {
    GameObject* t = world.loadTemplate(name);
    return t ? t->getComponent<EffectControl>() : nullptr;
}

EnemyBullet* BulletTemplate(World& world, std::string_view name) {
    GameObject* t = world.loadTemplate(name);
    return t ? t->getComponent<EnemyBullet>() : nullptr;
}

void RegisterEnemyTemplates() {
    Effect(tmpl::fx_hit, 4 / 16.0f, nullptr);
    Effect(tmpl::fx_coin, 5 / 14.0f, nullptr);
    Effect(tmpl::fx_stomp, 4 / 14.0f, nullptr);
    Effect(tmpl::fx_explosion, 6 / 14.0f, "snd_puff");
    Bullet(tmpl::bullet, false);
    Bullet(tmpl::bullet_reverse, true);
    Templates::add(std::string(tmpl::enemy_walker),
                   [](GameObject& root) { WalkerBody(root, "enemy_walker"); });
    Templates::add(std::string(tmpl::enemy_shooter), [](GameObject& root) {
        Enemy& e = WalkerBody(root, "enemy_walker_green");
        World& w = root.world();
        e.bullet_activate = true;
        e.bullet_delay = 2.5f;
        e.enemy_bullet = BulletTemplate(w, tmpl::bullet);
        e.enemy_bullet_reverse = BulletTemplate(w, tmpl::bullet_reverse);
        e.snd_bullet = ClipNamed("snd_bullet");
        e.position_x = -0.1f;
        e.position_y = 0.12f;
    });
    RegisterShotTemplates();
    RegisterEnemyVariantTemplates();
}

}  // namespace hl
