#pragma once
// Enemy10: follows a closed round of waypoints (0, 1, ..., back to 0), turning smoothly to face each leg.
// As an enemy a touch kills; with `isObject` it is a moving platform that carries the player standing on it
// (and stays upright).
//
// `max_index` is how many of the waypoints in `obj_pos` it uses; when fewer are set it uses those that are,
// and with none it stays where it is. `speed` is units per 1/60 s.

#include <vector>

#include "frame/script.h"
#include "game/carrier.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy10 final : public Script<Enemy10> {
  public:
    std::vector<Ref<GameObject>> obj_pos = std::vector<Ref<GameObject>>(12);  ///< the waypoints
    int max_index = 12;                                                       ///< waypoints used
    float speed = 3;                                                          ///< units per 1/60 s
    bool isObject = false;                                                    ///< platform mode
    float angle_value = 1;   ///< turning rate: the share of the turn left done per second
    bool isSoundOn = false;  ///< the platform sounds when boarded
    AudioClipRef snd_obj;

    Vec3 ori_pos;
    int index = 0;  ///< the waypoint it is heading for
    Vec3 dir;
    float angle = 0;  ///< heading, degrees
    bool isPaused = false;
    Ref<Animator> anim;
    Ref<GameObject> player;
    Ref<GameObject> prevTransform;  ///< the player's parent before it boarded
    Quat qua;                       ///< the rotation it turns toward

    /// Closer than this (squared, units) counts as having arrived.
    static constexpr float kArrived2 = 1e-10f;

    static void describe(ClassBuilder<Enemy10>& c);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }
    void onContactBegin(const Contact& c) override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void PauseEnemy();
    void PauseObject() { isPaused = true; }

    /// The waypoints in use, in order: the set ones among the first `max_index`.
    std::vector<GameObject*> waypoints() const;

  private:
    PlayerTouches touches_;
    Carrier carry_{*this};  // isObject: the stage's one carrying rule
    bool reportedNoWaypoints_ = false;
};

}  // namespace hl
