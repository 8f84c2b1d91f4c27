#include "player/swimmer_rig.h"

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
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_sprite.h"
#include "player/player_art_events.h"
#include "player/player_water.h"

namespace hl {
namespace {

// Water: a quarter of the land's gravity and a drag of 1 per second. Released, the swimmer sinks at up to
// 1 unit/s (where the swim step stops adding its own pull); swimming, the drag holds it near the 1 unit/s at
// which the stroke force stops.
constexpr float kWaterGravityScale = 0.25f;
constexpr float kWaterDrag = 1.0f;

// A bubble floats up: the water's pull on it is upward (a negative gravity scale) and its drag holds it at
// about 0.5 units/s, which it reaches within half a second. It lasts three loops of its clip.
constexpr float kBubbleBuoyancy = -0.5f;
constexpr float kBubbleDrag = 4.0f;
constexpr float kBubbleSeconds = 1.5f;

void BuildBubble(GameObject& root) {
    auto* rb = root.addComponent<Rigidbody2D>();
    rb->setGravityScale(kBubbleBuoyancy);
    rb->setDrag(kBubbleDrag);
    rb->setFreezeRotation(true);
    auto* sr = root.addComponent<SpriteRenderer>();
    sr->sprite = "fx_bubble";
    sr->sortingOrder = 6;  // in front of the swimmer it leaves
    auto* anim = root.addComponent<Animator>();
    anim->defaultClip = "fx_bubble";
    root.addComponent<EffectControl>()->destroyTime = kBubbleSeconds;
}

}  // namespace

void RegisterSwimmerTemplates() {
    static const bool registered = (Templates::add(std::string(kPlayerBubbleTemplate), BuildBubble), true);
    (void)registered;
}

GameObject& BuildSwimmer(GameObject& parent) {
    RegisterSwimmerTemplates();
    RegisterEnemyTemplates();
    World& w = parent.world();
    const PlayerBody parts = BuildPlayerBody(parent, PlayerWater::kStop);
    GameObject& go = parts.object;
    parts.body.setGravityScale(kWaterGravityScale);
    parts.body.setDrag(kWaterDrag);

    auto* p = go.addComponent<PlayerWater>();
    p->layerMask = PlayerGroundLayers();
    p->snd_jump = ClipNamed("snd_jump");
    p->snd_damage = ClipNamed("snd_damage");
    p->anim = &parts.animator;
    p->player_sprite = &parts.sprite;
    AddFootCast(go, 'A', -kFootCastSpread, p->lineA1, p->lineA2);
    AddFootCast(go, 'B', kFootCastSpread, p->lineB1, p->lineB2);
    if (GameObject* bubble = w.loadTemplate(kPlayerBubbleTemplate))
        p->expJump = bubble->getComponent<EffectControl>();
    p->expHitPrefab = EffectTemplate(w, tmpl::fx_hit);
    return go;
}

void LinkSwimmer(GameObject& swimmer, GameObject& cameraRig, const PlayerLinks& links) {
    PlayerWater* p = swimmer.getComponent<PlayerWater>();
    if (!p) {
        Log::error("LinkSwimmer: '" + swimmer.name() + "' has no PlayerWater script");
        return;
    }
    Transform& rig = cameraRig.transform();
    if (Transform* cam = rig.find("Main Camera")) p->cameraTransform = &cam->gameObject();
    if (Transform* t = rig.find("bgA")) p->bg1 = &t->gameObject();
    if (Transform* t = rig.find("bgB")) p->bg2 = &t->gameObject();
    if (links.leftButton) p->leftButton = links.leftButton;
    if (links.rightButton) p->rightButton = links.rightButton;
    if (links.jumpButton) p->jumpButton = links.jumpButton;
    if (links.heart) p->heart_sprite = links.heart;
    if (links.hitEffect) p->expHitPrefab = links.hitEffect;
}

}  // namespace hl
