#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "player/player.h"
#include "player/player_shared_rules.h"
#include "player/player_hide.h"
#include "state/run_state.h"

namespace hl {

void Player::PlayerMove() {
    Rigidbody2D* rb = body();
    if (!rb) return;
    if (player_rules::EndOfStageClip(*this, *rb)) return;

    using STATE = ManagerRunState::STATE;
    if (transform().position().y < 0 && ManagerRunState::state != STATE::LOST) {
        // Fallen out of the level: the stage manager's game over takes it from here. The state test makes
        // this happen once.
        ManagerRunState::state = STATE::LOST;
        rb->setVelocity({0, 0});
        rb->setIsKinematic(true);
        if (GameObject* gm = world().find(objname::GameManager)) world().sendMessage(*gm, msg::SendGameOver);
    }

    const Vec2 v = rb->velocity();
    const bool onGround = !b_isJumping || isOnceJump;
    std::string_view clip;
    if (onGround) {
        if ((direction == 1 && v.x < -0.4f) || (direction == -1 && v.x > 0.4f))
            clip = kStopping;
        else if (direction == 1)
            clip = v.x > 0.7f ? kSpeedrun : v.x > 0.001f ? kBoost : isClickRight ? kBoost : kStop;
        else
            clip = v.x < -0.7f ? kSpeedrun : v.x < -0.001f ? kBoost : isClickLeft ? kBoost : kStop;
    } else if (isAttack) {
        clip = kJumpDown;
    } else {
        clip = v.y > 0 ? kJump : kJumpDown;
    }
    playClip(clip);

    const bool skidding = anim && anim->IsPlaying(kStopping);
    if (std::fabs(v.x) >= 1 && !b_isJumping && !skidding) spawnDust();
}

void Player::spawnDust() {
    PlayerHide* prefab = expBoostPrefab.get();
    if (!prefab) return;
    // The puff faces the way the player runs: turned half a turn about the vertical axis, which in the plane
    // is a mirror image.
    const Vec3 p = transform().position();
    PlayerHide* puff = ObjectPoolExtensions::Spawn(*prefab, Vec3{p.x, p.y, 0});
    if (!puff) return;
    Transform& t = puff->transform();
    const Vec3 s = t.localScale();
    t.setLocalScale({std::fabs(s.x) * float(direction), s.y, s.z});
}

}  // namespace hl
