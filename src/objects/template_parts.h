#pragma once
// Small pieces the stage-object templates are built from: art, colliders and the sounds they name.

#include <string>

#include "game/sound_effects.h"
#include "frame/game_object.h"
#include "game/tags.h"
#include "frame/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl::parts {

inline constexpr float kTile = 0.32f;
/// Drawing order of stage objects: in front of the tiles, behind coins and the player.
inline constexpr int kObjectOrder = 3;

inline GameObject& Child(GameObject& parent, std::string name, Vec3 at = {}) {
    GameObject& go = parent.world().createObject(std::move(name), &parent);
    go.transform().setLocalPosition(at);
    return go;
}

inline SpriteRenderer& Art(GameObject& go, const std::string& sprite, int order = kObjectOrder) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return *r;
}

/// Art whose clips an animator plays; `playOnStart` plays the sprite's own clip from the start.
inline Animator& AnimatedArt(GameObject& go, const std::string& sprite, bool playOnStart = true,
                             int order = kObjectOrder) {
    Art(go, sprite, order);
    auto* a = go.addComponent<Animator>();
    a->defaultClip = sprite;
    a->playOnStart = playOnStart;
    return *a;
}

inline BoxCollider2D& Box(GameObject& go, Vec2 size, bool trigger = false, Vec2 offset = {}) {
    auto* b = go.addComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    b->offset = offset;
    return *b;
}

inline CircleCollider2D& Circle(GameObject& go, float radius, bool trigger = false, Vec2 offset = {}) {
    auto* c = go.addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    c->offset = offset;
    return *c;
}

/// Ground the player and walkers stand on: "TILE" on the tile layer.
inline void Solid(GameObject& go) {
    go.setTag(tag::TILE);
    go.setLayer(Layers::Tile);
}

inline Rigidbody2D& Kinematic(GameObject& go) {
    auto* rb = go.addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    return *rb;
}

}  // namespace hl::parts
