#pragma once
// Enemy3, the crawler: after `delayTime` it crawls straight along its own x axis and turns a quarter at the
// end of each side, round a rectangle of `w_distance` by `h_distance` (counter-clockwise for direction 1,
// clockwise otherwise), so it can run round the inside of a frame of tiles. Never stomped: a touch kills.

#include "frame/script.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy3 final : public Script<Enemy3> {
  public:
    float enemy_speed = 5;    ///< units per second
    int enemy_direction = 1;  ///< 1 crawls toward its own +x and turns left; otherwise the other way
    float h_distance = 0;     ///< side lengths, units
    float w_distance = 0;
    float delayTime = 0;  ///< seconds before it starts

    bool isDelay = true;
    float d_time = 0;
    bool h_active = false;
    bool w_active = true;
    float h = 0;  ///< distances covered on the current side
    float w = 0;
    bool isPaused = false;
    Ref<Animator> anim;

    static void describe(ClassBuilder<Enemy3>& c);

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseEnemy();

  private:
    PlayerTouches touches_;  // one kill per touch, however many of the player's colliders come in
    /// Crawls `distance` along the current side, turning at each corner it reaches.
    void crawl(float distance);
};

}  // namespace hl
