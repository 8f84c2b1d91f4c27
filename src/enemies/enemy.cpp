/*
 * Sets up a configurable enemy, settles what each trigger contact with the player means, and runs
 * its death, pause and revival. Creation caches the components, prepares effect and bullet pools
 * and records the starting values in spawnState_. A trigger entry then ends either in stomped(),
 * which spends an extra life or starts the EnemyDead sequence, or in a PlayerDead message to the
 * player. isFirst stays true until the fatal stomp and guards the bounce, effects and life count.
 * Respawn cancels a running death and puts back what it changed, so it depends on the values
 * recorded at creation.
 */
#include "enemies/enemy.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

// The strings are the names under which data and messages reach these members, so renaming a
// member in C++ must leave its string alone.
void Enemy::describe(ClassBuilder<Enemy>& c) {
    c.name("Enemy");
    c.field("enemy_bullet", &Enemy::enemy_bullet);
    c.field("enemy_bullet_reverse", &Enemy::enemy_bullet_reverse);
    c.field("enemy_bullet_reverse2", &Enemy::enemy_bullet_reverse2);
    c.field("enemy_bullet_reverse3", &Enemy::enemy_bullet_reverse3);
    c.field("enemy_bullet2", &Enemy::enemy_bullet2);
    c.field("enemy_bullet3", &Enemy::enemy_bullet3);
    c.field("exp_bullet", &Enemy::exp_bullet);
    c.field("snd_bullet", &Enemy::snd_bullet);
    c.field("enemy_name", &Enemy::enemy_name);
    c.field("enemy_fireName", &Enemy::enemy_fireName);
    c.field("enemy_hitName", &Enemy::enemy_hitName);
    c.field("jump_delay", &Enemy::jump_delay);
    c.field("jump_activate", &Enemy::jump_activate);
    c.field("jump_height", &Enemy::jump_height);
    c.field("enemy_direction", &Enemy::enemy_direction);
    c.field("enemy_speed", &Enemy::enemy_speed);
    c.field("bullet_activate", &Enemy::bullet_activate);
    c.field("bullet_delay", &Enemy::bullet_delay);
    c.field("twoDirection_mode", &Enemy::twoDirection_mode);
    c.field("threeDirection_mode", &Enemy::threeDirection_mode);
    c.field("thief_mode", &Enemy::thief_mode);
    c.field("thief_money", &Enemy::thief_money);
    c.field("boostMode", &Enemy::boostMode);
    c.field("boostSpeed", &Enemy::boostSpeed);
    c.field("position_x", &Enemy::position_x);
    c.field("position_y", &Enemy::position_y);
    c.field("reverse_mode", &Enemy::reverse_mode);
    c.field("mine_mode", &Enemy::mine_mode);
    c.field("not_move_mode", &Enemy::not_move_mode);
    c.field("runrobot_mode", &Enemy::runrobot_mode);
    c.field("fire_mode", &Enemy::fire_mode);
    c.field("fire_distance", &Enemy::fire_distance);
    c.field("player_fire_mode", &Enemy::player_fire_mode);
    c.field("sprite_scale_x", &Enemy::sprite_scale_x);
    c.field("sprite_scale_y", &Enemy::sprite_scale_y);
    c.field("fighter_mode", &Enemy::fighter_mode);
    c.field("player_looking_mode", &Enemy::player_looking_mode);
    c.field("isUndead", &Enemy::isUndead);
    c.field("expDead", &Enemy::expDead);
    c.field("expDead2", &Enemy::expDead2);
    c.field("snd_hit", &Enemy::snd_hit);
    c.field("enemy_life", &Enemy::enemy_life);
    c.field("playerDead_mode", &Enemy::playerDead_mode);
    c.field("isReverseDirection", &Enemy::isReverseDirection);
    c.field("isPolligonCollider", &Enemy::isPolligonCollider);
    c.field("isPaused", &Enemy::isPaused);
    c.field("isDeadRotation", &Enemy::isDeadRotation);
    c.method(msg::EnemyDead, &Enemy::EnemyDead);
    c.method(msg::PauseEnemy, &Enemy::PauseEnemy);
    c.method("AnimationEventHandler", &Enemy::AnimationEventHandler);
    // The fire clips of the enemy art mark the frame where the bullet leaves with the event "fire".
    c.method("fire", &Enemy::AnimationEventHandler);
}

// Looked up on each call and possibly null, which is why callers test the result before using it.
Rigidbody2D* Enemy::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

// Searches by name only while the cached reference is empty. The result can still be null when no
// player exists yet.
GameObject* Enemy::watchedPlayer() {
    if (!player) player = world().find(objname::Player);
    return player.get();
}

void Enemy::onCreate() {
    GameObject& go = gameObject();
    // With isPolligonCollider set, boxHeight stays 0, so the stomp line lies at the enemy's own
    // position and the stomp effects appear there too.
    if (!isPolligonCollider) {
        if (auto* box = go.getComponent<BoxCollider2D>()) boxHeight = box->size.get().y;
    }
    anim = go.getComponent<Animator>();
    enemy_sprite = go.getComponent<SpriteRenderer>();
    if (Animator* a = anim.get()) {
        // The callback does not look at which clip ended. The flag decides whether the shot timer
        // restarts, and clearing it makes one request count for one completion.
        a->onClipCompleted = [this](const std::string&) {
            if (resetShotOnComplete_) {
                b_time = 0;
                resetShotOnComplete_ = false;
            }
        };
    }
    if (runrobot_mode || fire_mode || player_fire_mode || fighter_mode || player_looking_mode)
        player = world().find(objname::Player);
    if (expDead) ObjectPoolExtensions::CreatePool(*expDead);
    if (expDead2) ObjectPoolExtensions::CreatePool(*expDead2);
    if (bullet_activate) {
        if (enemy_bullet) ObjectPoolExtensions::CreatePool(*enemy_bullet);
        if (threeDirection_mode) {
            if (enemy_bullet2) ObjectPoolExtensions::CreatePool(*enemy_bullet2);
            if (enemy_bullet3) ObjectPoolExtensions::CreatePool(*enemy_bullet3);
        }
        if (reverse_mode && enemy_bullet_reverse) ObjectPoolExtensions::CreatePool(*enemy_bullet_reverse);
    }
    // Taken before a death can alter them: EnemyDead sets the speed to 0, drag to 2 and gravity
    // scale to 0.8, and stomps use up enemy_life. Without this copy a revived enemy would stand
    // still. With no body, the struct's defaults of drag 0 and gravity scale 1 remain.
    spawnState_.enemy_speed = enemy_speed;
    spawnState_.enemy_life = enemy_life;
    spawnState_.enemy_direction = enemy_direction;
    if (Rigidbody2D* rb = body()) {
        spawnState_.drag = rb->drag();
        spawnState_.gravityScale = rb->gravityScale();
    }
    // Switching the object off does not leave this function, so the state below is still set for
    // the moment it is woken.
    if (fire_mode) go.setActive(false);
    isFirst = true;
    speed = enemy_speed;
    b_isJumping = false;
    if (isReverseDirection) isReverse = true;
}

// A touch remembered past this point would make the player's next entry look like a repeat, and
// onTriggerEnter would ignore it.
void Enemy::onDisable() {
    touches_.clear();
}

void Enemy::onTriggerLeave(Collider2D& other) {
    // Whatever its tag is now: a player that came in as "Player" may leave blinking as "UNDEAD".
    touches_.leave(other.gameObject());
}

void Enemy::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    // The flag is derived from the current direction instead of being toggled: direction 1 gives
    // true, -1 gives false. Meeting a second marker before the turn therefore cannot cancel it.
    if (go.compareTag(tag::TILE2)) isReverse = enemy_direction != -1;
    if (!IsPlayer(go)) return;
    // One touch per player object: its second collider coming in must not undo a stomp.
    if (!touches_.enter(go)) return;

    // A player without a body counts as having zero velocity, so it can never pass the falling
    // test and the touch kills.
    Rigidbody2D* prb = other.attachedRigidbody();
    const Vec2 pv = prb ? prb->velocity() : Vec2{};
    if (!playerDead_mode) {
        // The stomp line is half the box height above the enemy's position. With the enemy at y
        // 1.0 and a height of 0.4 the line is 1.2: a player at 1.3 falling at -0.5 stomps, while
        // one at 1.1, or one falling at just -0.05, is killed. playerDead_mode skips this test, so
        // landing from above kills as well.
        const bool above = go.transform().position().y > transform().position().y + boxHeight * 0.5f;
        if (above && pv.y < -0.1f) {
            // Once the run is lost, a landing from above does nothing at all: no bounce, no lost
            // life and no second kill.
            if (ManagerRunState::state == ManagerRunState::STATE::LOST || !(pv.y < 0)) return;
            stomped(go, prb);
            return;
        }
    }
    world().sendMessage(go, msg::PlayerDead, false);
    // Reached only on the killing path, since a stomp has returned above. A mine that is stomped
    // does not explode.
    if (mine_mode) {
        if (exp_bullet) ObjectPoolExtensions::Spawn(*exp_bullet, transform().position());
        gameObject().setActive(false);
    }
}

// Extra lives are spent before death: with enemy_life 2, the first two stomps lower it to 0 and
// the third starts EnemyDead. After that isFirst is false, and a further call plays just the hit
// sound.
void Enemy::stomped(GameObject& playerObject, Rigidbody2D* playerBody) {
    if (isFirst) {
        world().sendMessage(playerObject, msg::Attack);
        // The vertical speed is replaced, not added to, so the bounce is equally high after a
        // short or a long fall. The horizontal speed is kept.
        if (playerBody) playerBody->setVelocity({playerBody->velocity().x, 2.5f});
        const Vec3 p = transform().position();
        // Effects appear at 0.7 of the box height above the position, for example 0.28 up for a
        // height of 0.4.
        const Vec3 at{p.x, p.y + boxHeight * 0.7f, 0};
        if (expDead) ObjectPoolExtensions::Spawn(*expDead, at);
        if (expDead2) ObjectPoolExtensions::Spawn(*expDead2, at);
        // An undead enemy loses no life and keeps isFirst true, so it can be bounced on again and
        // again.
        if (!isUndead) {
            if (enemy_life > 0) {
                --enemy_life;
            } else {
                startSequence(msg::EnemyDead);
                isFirst = false;
            }
        }
    }
    if (ManagerRunState::isSound) PlayEffect(snd_hit);
}

// Runs as a sequence: the steps before the wait make the enemy harmless and let it fall, and the
// last step removes it three seconds later.
Sequence Enemy::EnemyDead() {
    GameObject& go = gameObject();
    if (thief_mode) {
        if (GameObject* money = thief_money.get()) {
            // It stays where the enemy fell: a sibling of the enemy, not a passenger.
            money->transform().setParent(go.transform().parent(), true);
            // Activated after the change of parent, so the money no longer depends on the enemy,
            // which is switched off at the end of this sequence.
            money->setActive(true);
        }
    }
    isDead = true;
    if (Animator* a = anim.get(); a && !enemy_hitName.empty()) a->Play(enemy_hitName);
    if (Rigidbody2D* rb = body()) {
        rb->setDrag(2);
        rb->setGravityScale(0.8f);
    }
    enemy_speed = 0;
    // Child colliders are included because the solid foot sits on a child. If it stayed enabled
    // the body would rest on the ground instead of dropping through it.
    for (Collider2D* c : go.getComponentsInChildren<Collider2D>(true)) c->setEnabled(false);
    co_await wait(3.0f);
    // Tested after the wait, so a pause that arrives during the three seconds also keeps the enemy
    // on screen.
    if (!isPaused) go.setActive(false);
}

void Enemy::PauseEnemy() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
    if (Rigidbody2D* rb = body()) {
        // A kinematic body ignores gravity but still follows its velocity, so both calls are
        // needed to hold the enemy in place, even in the middle of a death fall.
        rb->setIsKinematic(true);
        rb->setVelocity({0, 0});
    }
}

void Enemy::Respawn() {
    // Must happen on revival: a death still waiting out its three seconds would otherwise switch
    // the revived enemy off.
    stopSequence(msg::EnemyDead);
    enemy_speed = spawnState_.enemy_speed;
    enemy_life = spawnState_.enemy_life;
    enemy_direction = spawnState_.enemy_direction;
    isDead = false;
    isFirst = true;
    speed = enemy_speed;
    b_time = f_time = 0;
    b_isJumping = false;
    resetShotOnComplete_ = false;
    isReverse = isReverseDirection;
    GameObject& go = gameObject();
    // Undoes the switch-off in EnemyDead, for the child foot as well as the enemy's own trigger.
    // Without it the enemy would fall through the ground.
    for (Collider2D* c : go.getComponentsInChildren<Collider2D>(true)) c->setEnabled(true);
    if (Rigidbody2D* rb = body()) {
        rb->setDrag(spawnState_.drag);
        rb->setGravityScale(spawnState_.gravityScale);
        rb->setVelocity({0, 0});
    }
    if (Animator* a = anim.get()) {
        // Rewinding first clears the last frame of the death clip even when enemy_name is empty
        // and no clip is started.
        a->Stop();
        a->ResetToFirstFrame();
        if (!enemy_name.empty()) a->Play(enemy_name);
    }
}

}  // namespace hl
