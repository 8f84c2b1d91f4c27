#include "objects/object_templates.h"

#include "enemies/enemy.h"
#include "enemies/enemy_templates.h"
#include "enemies/enemy_variant_templates.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "objects/box_money.h"
#include "objects/box_money2.h"
#include "objects/money.h"
#include "objects/moving_money.h"
#include "objects/platform_templates.h"
#include "objects/stage_templates.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

constexpr float kTile = 0.32f;
constexpr int kCoinOrder = 2;
constexpr int kBoxOrder = 3;

Animator& Drawn(GameObject& go, const std::string& clip, int order) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = clip;
    r->sortingOrder = order;
    auto* a = go.addComponent<Animator>();
    a->defaultClip = clip;
    return *a;
}

/// A coin: spinning art (on screen only) and a small trigger, centred on its position.
Money& Coin(GameObject& go) {
    auto* circle = go.addComponent<CircleCollider2D>();
    circle->radius = 0.08f;
    circle->isTrigger = true;
    Animator& a = Drawn(go, "coin", kCoinOrder);
    auto* m = go.addComponent<Money>();
    m->animator = &a;
    m->exp = EffectTemplate(go.world(), tmpl::fx_coin);
    m->snd_money = ClipNamed("snd_money");
    return *m;
}

/// A solid box one tile square, a "TILE" like the ground so that bullets break on it; its pivot is its
/// centre.
void SolidBox(GameObject& root) {
    root.setTag(tag::TILE);
    root.setLayer(Layers::Tile);
    auto* box = root.addComponent<BoxCollider2D>();
    box->size = {kTile, kTile};
}

void BuildCoinBox(GameObject& root) {
    World& w = root.world();
    SolidBox(root);
    GameObject& face = w.createObject("money", &root);  // the live face, hidden at the payout
    Drawn(face, BoxMoney2::kArmedClip, kBoxOrder);
    GameObject& payout = w.createObject("expEat", &root);  // the spent face and the coin that pops out
    auto* spent = payout.addComponent<SpriteRenderer>();
    spent->sprite = BoxMoney2::kSpentClip;
    spent->sortingOrder = kBoxOrder;
    GameObject& pop = w.createObject("coin_pop", &payout);
    pop.transform().setLocalPosition({0, kTile, 0});
    Drawn(pop, "fx_coin", kCoinOrder);
    payout.setActive(false);
    auto* b = root.addComponent<BoxMoney>();
    b->money = &face;
    b->expEat = &payout;
    b->obj_collision = &root;
    b->snd_moneybox = ClipNamed("snd_moneybox");
}

BoxMoney2& SecondBox(GameObject& root, bool timed) {
    SolidBox(root);
    Drawn(root, BoxMoney2::kArmedClip, kBoxOrder);
    auto* b = root.addComponent<BoxMoney2>();
    b->count_mode = timed;
    b->snd_moneybox = ClipNamed("snd_moneybox");
    b->snd_countdown = ClipNamed("snd_countdown");
    return *b;
}

void BuildTimedBox(GameObject& root) {
    World& w = root.world();
    BoxMoney2& b = SecondBox(root, true);
    // Five coins two tiles above the box, to be grabbed while the countdown runs.
    GameObject& coins = w.createObject("money", &root);
    for (int i = 0; i < 5; ++i) {
        GameObject& c = w.createObject("coin" + std::to_string(i + 1), &coins);
        c.transform().setLocalPosition({(float(i) - 2.0f) * kTile, 2 * kTile, 0});
        Coin(c);
    }
    b.money = &coins;
}

}  // namespace

void RegisterObjectTemplates() {
    RegisterEnemyTemplates();
    RegisterPlatformTemplates();
    Templates::add(std::string(tmpl::coin), [](GameObject& root) { Coin(root); });
    Templates::add(std::string(tmpl::coin_moving), [](GameObject& root) {
        auto* rb = root.addComponent<Rigidbody2D>();
        // Kinematic: it moves by its transform and still meets the static "TILE2" markers.
        rb->setBodyType(RigidbodyType2D::Kinematic);
        Coin(root);
        root.addComponent<MovingMoney>();
    });
    // The thief walks off with a coin: stomped, it lets the coin go where it fell.
    Templates::add(std::string(tmpl::enemy_thief), [](GameObject& root) {
        Enemy& e = BuildWalker(root, "enemy_thief");
        e.thief_mode = true;
        GameObject& loot = root.world().createObject("loot", &root);
        loot.transform().setLocalPosition({0, 0.16f, 0});
        Coin(loot);
        loot.setActive(false);
        e.thief_money = &loot;
    });
    Templates::add(std::string(tmpl::box_coin), BuildCoinBox);
    Templates::add(std::string(tmpl::box_timed), BuildTimedBox);
    Templates::add(std::string(tmpl::box_bump), [](GameObject& root) {
        BoxMoney2& b = SecondBox(root, false);
        b.index = 3;
    });
    RegisterBlockTemplates();
    RegisterTrapTemplates();
    RegisterDeviceTemplates();
}

}  // namespace hl
