#include "player/player_rig.h"

#include <algorithm>
#include <string>

#include "enemies/enemy_templates.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_sprite.h"
#include "player/background_wrap.h"
#include "player/player.h"
#include "player/player_art_events.h"
#include "player/player_hide.h"

namespace hl {
namespace {

// The runner's shape, in world units with the feet at the object's position (the art is 26 px wide and
// stands on its bottom edge).
constexpr Vec2 kBodySize{0.16f, 0.16f}, kBodyOffset{0, 0.2f};
constexpr float kFootRadius = 0.08f;
constexpr Vec2 kFootOffset{0, 0.08f};
// The foot casts start inside the feet and reach 0.02 below them: a take-off lifts them clear in one step.
constexpr float kCastTop = 0.04f, kCastBottom = -0.02f;

// Level view: 3.2 units high; at the widest aspect the camera allows (2.4) 7.68 units wide.
constexpr float kViewHeight = 3.2f, kWidestView = 7.68f;
constexpr Vec2 kCameraActiveMargin{0.64f, 0.32f};
// Camera's own trigger area stands on a layer no ground mask or cast of the game names.
constexpr int kCameraAreaLayer = 2;
// A background picture is 512 x 320 px: 5.12 units wide at 100 px per unit, exactly the view's height.
constexpr float kLayerPeriod = 5.12f;
constexpr int kLayerCopies = 4;

GameObject& child(GameObject& parent, std::string name, Vec3 localPosition) {
    GameObject& go = parent.world().createObject(std::move(name), &parent);
    go.transform().setLocalPosition(localPosition);
    return go;
}

void BuildDust(GameObject& root) {
    root.addComponent<PlayerHide>();
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = "fx_dust";
    sr->sortingOrder = 4;  // behind the runner
    auto* anim = root.addComponent<Animator>();
    anim->defaultClip = "fx_dust";
}

}  // namespace

void RegisterPlayerTemplates() {
    static const bool registered = (Templates::add(std::string(kPlayerDustTemplate), BuildDust), true);
    (void)registered;
}

PlayerBody BuildPlayerBody(GameObject& parent, std::string_view firstClip) {
    GameObject& go = child(parent, std::string(objname::Player), {0.48f, 0.32f, 0});
    go.setTag(tag::Player);
    go.setLayer(Layers::PlayerLayer);

    auto* rb = go.addComponent<Rigidbody2D>();
    rb->setMass(1);
    rb->setFreezeRotation(true);
    auto* box = go.addComponent<BoxCollider2D>();
    box->size = kBodySize;
    box->offset = kBodyOffset;
    box->friction = 0;
    auto* feet = go.addComponent<CircleCollider2D>();
    feet->radius = kFootRadius;
    feet->offset = kFootOffset;
    feet->friction = 0;

    GameObject& sprite = child(go, "Sprite", {0, 0, 0});
    sprite.setLayer(Layers::PlayerLayer);
    // The runner's art is made at its drawn size (a tenth larger than a tile's figures): scale one.
    auto* sr = sprite.addComponent<SpriteRenderer>();
    sr->sprite = std::string(firstClip);
    sr->sortingOrder = 5;  // before coins, boxes and enemies
    auto* anim = sprite.addComponent<Animator>();
    anim->defaultClip = std::string(firstClip);
    sprite.addComponent<PlayerArtEvents>();
    return {go, *rb, *box, *sr, *anim};
}

void AddFootCast(GameObject& player, char name, float x, Ref<GameObject>& top, Ref<GameObject>& bottom) {
    top = &child(player, std::string("line") + name + "1", {x, kCastTop, 0});
    bottom = &child(player, std::string("line") + name + "2", {x, kCastBottom, 0});
}

LayerMask PlayerGroundLayers() {
    return LayerMask(LayerMask::Of(Layers::Default).value | LayerMask::Of(Layers::UsedObject).value |
                     LayerMask::Of(Layers::Tile).value);
}

GameObject& BuildPlayer(GameObject& parent) {
    RegisterPlayerTemplates();
    World& w = parent.world();
    const PlayerBody parts = BuildPlayerBody(parent, Player::kStop);
    GameObject& go = parts.object;
    BoxCollider2D* box = &parts.box;
    SpriteRenderer* sr = &parts.sprite;
    Animator* anim = &parts.animator;

    auto* p = go.addComponent<Player>();
    p->layerMask = PlayerGroundLayers();
    p->snd_jump = ClipNamed("snd_jump");
    p->snd_damage = ClipNamed("snd_damage");
    p->boxColl = box;
    p->anim = anim;
    p->player_sprite = sr;
    AddFootCast(go, 'A', -kFootCastSpread, p->lineA1, p->lineA2);
    AddFootCast(go, 'B', 0, p->lineB1, p->lineB2);
    AddFootCast(go, 'C', kFootCastSpread, p->lineC1, p->lineC2);
    if (GameObject* dust = w.loadTemplate(kPlayerDustTemplate))
        p->expBoostPrefab = dust->getComponent<PlayerHide>();
    RegisterEnemyTemplates();
    p->expHitPrefab = EffectTemplate(w, tmpl::fx_hit);
    return go;
}

GameObject& BuildCameraRig(GameObject& parent, int layers) {
    GameObject& rig = child(parent, "CameraRig", {0, 0, 0});

    GameObject& camGo = child(rig, "Main Camera", {0, kViewHeight / 2, -10});
    camGo.setTag("MainCamera");
    auto* cam = camGo.addComponent<Camera>();

    GameObject& area = child(camGo, std::string(tag::CameraActive), {0, 0, 0});
    area.setTag(tag::CameraActive);
    area.setLayer(kCameraAreaLayer);
    area.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* box = area.addComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {kWidestView + 2 * kCameraActiveMargin.x, kViewHeight + 2 * kCameraActiveMargin.y};

    // Far to near. The layers stand in the world rather than riding the camera: the runner's texture
    // offsets then hold them back against the view by a share of the camera's motion.
    const char* names[] = {"bgA", "bgB", "bgC"};
    for (int i = 0; i < std::clamp(layers, 0, 3); ++i) {
        GameObject& layer = child(rig, names[i], {0, kViewHeight / 2, float(3 - i)});
        auto* sr = layer.addComponent<SpriteRenderer>();
        sr->sortingLayerName = "Background";
        sr->sortingOrder = i;
        sr->drawMode = SpriteDrawMode::Tiled;
        sr->size = {kLayerPeriod * kLayerCopies, kViewHeight};
        sr->material.edit().mainTexture = "world1" + std::string(i == 0 ? "_bgA" : i == 1 ? "_bgB" : "_bgC");
        sr->material.edit().mainTextureScale = {float(kLayerCopies), 1};
        auto* wrap = layer.addComponent<BackgroundWrap>();
        wrap->target = cam;
        wrap->period = kLayerPeriod;
    }
    return rig;
}

void LinkPlayer(GameObject& player, GameObject& cameraRig, const PlayerLinks& links) {
    Player* p = player.getComponent<Player>();
    if (!p) {
        Log::error("LinkPlayer: '" + player.name() + "' has no Player script");
        return;
    }
    p->parentCamera = &cameraRig;
    Transform& rig = cameraRig.transform();
    if (Transform* cam = rig.find("Main Camera")) p->playerCamera = cam->gameObject().getComponent<Camera>();
    if (Transform* t = rig.find("bgA")) p->bg1 = &t->gameObject();
    if (Transform* t = rig.find("bgB")) p->bg2 = &t->gameObject();
    if (Transform* t = rig.find("bgC")) p->bg3 = &t->gameObject();
    if (links.leftButton) p->leftButton = links.leftButton;
    if (links.rightButton) p->rightButton = links.rightButton;
    if (links.jumpButton) p->jumpButton = links.jumpButton;
    if (links.heart) p->heart_sprite = links.heart;
    if (links.hitEffect) p->expHitPrefab = links.hitEffect;
}

}  // namespace hl
