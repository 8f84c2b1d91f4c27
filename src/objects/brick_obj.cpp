/*
 * Breaks a brick, or the special box, and runs its shatter. onTriggerEnter decides whether a touch
 * counts; a brick breaks there and then, while a box first goes through the delay in BoxMode, and
 * both end in Moving, which flies the pieces and switches the object off. isFirst, isMoving and
 * boxPending_ record how far this has got, and onEnable and onDisable use them to settle the state
 * of a brick that is switched off and on midway.
 */
#include "objects/brick_obj.h"

#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "frame/world.h"
#include "objects/shatter.h"
#include "objects/stage_rules.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {

void BrickObj::describe(ClassBuilder<BrickObj>& c) {
    c.name("BrickObj");
    c.field("brick", &BrickObj::brick);
    c.field("brickTransform", &BrickObj::brickTransform);
    c.field("isMoving", &BrickObj::isMoving);
    c.field("m_time", &BrickObj::m_time);
    c.field("y_speed", &BrickObj::y_speed);
    c.field("isFirst", &BrickObj::isFirst);
    c.field("i", &BrickObj::i);
    c.field("four_brick_mode", &BrickObj::four_brick_mode);
    c.field("stage6_box_mode", &BrickObj::stage6_box_mode);
    c.field("brick_collider", &BrickObj::brick_collider);
    c.field("snd_brick", &BrickObj::snd_brick);
    c.method("Moving", &BrickObj::Moving);
    c.method("BoxMode", &BrickObj::BoxMode);
    c.check(&BrickObj::checkFields);
}

void BrickObj::checkFields(const BrickObj& b, FieldProblems& out) {
    const int needed = b.stage6_box_mode || b.four_brick_mode ? 4 : 6;
    int filled = 0;
    for (int k = 0; k < needed && k < int(b.brick.size()); ++k) filled += b.brick[size_t(k)] ? 1 : 0;
    if (filled < needed)
        out.add("brick", "needs " + std::to_string(needed) + " pieces in slots 0 to " +
                                    std::to_string(needed - 1) + ", has " + std::to_string(filled));
    // The special box is exempt: its solid collider can sit on the object itself, where Moving
    // switches it off.
    if (!b.stage6_box_mode && !b.brick_collider)
        out.add("brick_collider", "a brick needs its solid part, to switch it off when it breaks");
}

void BrickObj::onCreate() {
    isFirst = true;
    i = 0;
    // Sized to match brick, so that the index below fits both lists whatever length was set.
    brickTransform.resize(brick.size());
    for (i = 0; i < pieceCount() && i < int(brick.size()); ++i) {
        GameObject* piece = brick[size_t(i)].get();
        if (!piece) continue;
        brickTransform[size_t(i)] = piece->transform().localPosition();
        if (auto* r = piece->getComponent<SpriteRenderer>()) r->setEnabled(false);
    }
}

void BrickObj::onEnable() {
    // Back on after it broke (woken by the camera, or a shatter cut short): nothing of it is left to see.
    if (!isFirst && !isMoving) showPieces(int(brick.size()), false);
}

void BrickObj::onDisable() {
    // onEnable depends on this: a shatter cut short must read as broken and not moving, or its
    // pieces would stay visible.
    isMoving = false;
    m_time = 0;
    // A brick switched off before it broke is whole again when it comes back; a broken one stays broken.
    if (boxPending_) {
        boxPending_ = false;
        isFirst = true;
    }
}

void BrickObj::showPieces(int count, bool on) {
    for (int k = 0; k < count && k < int(brick.size()); ++k)
        if (GameObject* piece = brick[size_t(k)].get())
            if (auto* r = piece->getComponent<SpriteRenderer>()) r->setEnabled(on);
}

void BrickObj::onTriggerEnter(Collider2D& other) {
    GameObject& partner = other.gameObject();
    if (!IsPlayerOrUndead(partner) || !isFirst) return;
    if (stage6_box_mode) {
        // isFirst stays true through the delay, so this flag is what keeps a second touch from
        // starting BoxMode again.
        if (boxPending_) return;
        boxPending_ = true;
        if (ManagerRunState::isSound) PlayEffect(snd_brick);
        startSequence("BoxMode");
        return;
    }
    const Vec3 p = partner.transform().position();
    const Vec3 here = transform().position();
    // For a brick at (0, 0), a player at (0.1, -0.3) breaks it; (0.2, -0.3) is too far sideways
    // and (0, -0.05) is not low enough.
    if (!(p.y < here.y - kHitMargin && p.x > here.x - kHitHalfWidth && p.x < here.x + kHitHalfWidth)) return;
    if (Rigidbody2D* rb = stage::BodyOf(other)) rb->setVelocity({rb->velocity().x, -0.5f});
    if (ManagerRunState::isSound) PlayEffect(snd_brick);
    // Only the solid child and the sprite go; the root stays active to run Moving.
    if (GameObject* solid = brick_collider.get()) solid->setActive(false);
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->setEnabled(false);
    showPieces(pieceCount(), true);
    startSequence("Moving");
    isFirst = false;
}

Sequence BrickObj::BoxMode() {
    co_await wait(kBoxDelay);
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->setEnabled(false);
    if (GameObject* solid = brick_collider.get()) solid->setActive(false);
    showPieces(4, true);
    startSequence("Moving");
    isFirst = false;
    boxPending_ = false;
}

Sequence BrickObj::Moving() {
    if (!stage6_box_mode) {
        gameObject().setTag(tag::Untagged);
        gameObject().setLayer(Layers::Default);
    }
    isMoving = true;
    const int count = stage6_box_mode ? 4 : pieceCount();
    while (isMoving) {
        const float dt = world().time().deltaTime;
        const bool done = shatter::Frame(brick, count, y_speed, m_time, dt);
        // A box keeps its tag, layer and solid collider until m_time passes 0.2, so with the 0.1 s
        // delay before it, it stays solid for a little over 0.3 s after the touch.
        if (stage6_box_mode && m_time > kBoxSolidFor) {
            for (BoxCollider2D* box : gameObject().getComponents<BoxCollider2D>())
                if (!box->isTrigger) box->setEnabled(false);
            gameObject().setTag(tag::Untagged);
            gameObject().setLayer(Layers::Default);
        }
        if (done) {
            isMoving = false;
            gameObject().setActive(false);
            co_return;
        }
        co_await nextFrame();
    }
}

}  // namespace hl
