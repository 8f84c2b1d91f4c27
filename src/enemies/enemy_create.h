#pragma once
// EnemyCreate: a spawner placed in a level. From `startTime` seconds after it is switched on, and then every
// `delayTime` seconds of game time, it hands out one enemy (`isEnemy`) or one bullet from the pool at its own
// place, until the stage manager's pause broadcast ("PauseCreate", tag "CREATE") stops it for good.
//
// Bullets go back to the pool by themselves. Enemies never do (they end inactive, dead or fallen out), so the
// spawner hands its own inactive enemies back before each spawn and revives the one it gets again: over a
// long level the number of objects stays that of the enemies alive at one time.
//
// A spawn interval shorter than one physics step is raised to one step (with a log line naming the spawner),
// and a spawner spawns at most once per frame, however far behind its repeating call is.

#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class EnemyCreate final : public Script<EnemyCreate> {
  public:
    /// Spawned when `isEnemy` is false.
    Ref<EnemyBullet> bullet_obj;
    /// Spawned when `isEnemy` is true.
    Ref<Enemy> enemy_obj;
    bool isEnemy = false;
    /// Seconds from activation to the first spawn.
    float startTime = 0;
    /// Seconds between spawns.
    float delayTime = 2.0f;
    /// A spawn plays `snd_create` (while the spawner is on screen and sound effects are on).
    bool isSoundObj = false;
    AudioClipRef snd_create;
    /// True while the spawner is on screen.
    bool isSoundOn = false;

    /// The shortest interval between spawns: one physics step.
    static constexpr float kShortestDelay = 0.02f;

    static void describe(ClassBuilder<EnemyCreate>& c);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onBecameVisible() override { isSoundOn = true; }
    void onBecameInvisible() override { isSoundOn = false; }

    /// One spawn; called by the repeating call only.
    void CreateObject();
    /// Stops spawning for the rest of the stage.
    void PauseCreate();

  private:
    void handBackFinishedEnemies();

    Transform* myTransform = nullptr;
    std::vector<Ref<Enemy>> enemiesOut_;
    uint64_t lastSpawnFrame_ = ~uint64_t(0);
    bool paused_ = false;
};

}  // namespace hl
