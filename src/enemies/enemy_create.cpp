/*
 * Runs a level spawner as a timer over the object pool. Creation readies the pool of the chosen
 * template and corrects the interval, enabling starts a repeating call, and each call spawns one
 * object at the spawner's place. Enemies handed out are remembered in a list, which is swept
 * before the next enemy spawn so that finished ones can be used again. Disabling only stops the
 * timer, while a pause also sets a flag that later enabling respects.
 */
#include "enemies/enemy_create.h"

#include <algorithm>
#include <string>

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "state/run_state.h"

namespace hl {

void EnemyCreate::describe(ClassBuilder<EnemyCreate>& c) {
    c.name("EnemyCreate");
    c.field("bullet_obj", &EnemyCreate::bullet_obj);
    c.field("enemy_obj", &EnemyCreate::enemy_obj);
    c.field("isEnemy", &EnemyCreate::isEnemy);
    c.field("startTime", &EnemyCreate::startTime);
    c.field("delayTime", &EnemyCreate::delayTime);
    c.field("isSoundObj", &EnemyCreate::isSoundObj);
    c.field("snd_create", &EnemyCreate::snd_create);
    c.field("isSoundOn", &EnemyCreate::isSoundOn);
    c.method("CreateObject", &EnemyCreate::CreateObject);
    c.method(msg::PauseCreate, &EnemyCreate::PauseCreate);
}

void EnemyCreate::onCreate() {
    myTransform = &transform();
    if (isEnemy) {
        if (Enemy* e = enemy_obj.get()) ObjectPoolExtensions::CreatePool(*e);
    } else if (EnemyBullet* b = bullet_obj.get()) {
        ObjectPoolExtensions::CreatePool(*b);
    }
    if (isEnemy ? !enemy_obj : !bullet_obj)
        Log::error("EnemyCreate on '" + gameObject().name() + "' has no template in '" +
                   (isEnemy ? "enemy_obj" : "bullet_obj") +
                   "'; it spawns nothing. Give the field a template");
    // Written as a negated >= so that NaN, which fails every comparison, is corrected too. A
    // delayTime of 0.005 becomes 0.02.
    if (!(delayTime >= kShortestDelay)) {
        Log::error("EnemyCreate on '" + gameObject().name() + "': delayTime " + std::to_string(delayTime) +
                   " is shorter than one physics step; it spawns every " + std::to_string(kShortestDelay) +
                   " s instead");
        delayTime = kShortestDelay;
    }
}

void EnemyCreate::onEnable() {
    if (paused_) return;  // stopped for good in this stage
    // Each enabling waits startTime again; a negative one counts as 0.
    invokeRepeating("CreateObject", std::max(0.0f, startTime), delayTime);
}

void EnemyCreate::onDisable() {
    cancelInvoke("CreateObject");
}

void EnemyCreate::PauseCreate() {
    paused_ = true;
    cancelInvoke("CreateObject");
}

void EnemyCreate::handBackFinishedEnemies() {
    // An enemy that has ended (dead and gone, or fallen out) is inactive but still out of the pool.
    std::erase_if(enemiesOut_, [](const Ref<Enemy>& ref) {
        Enemy* e = ref.get();
        if (!e) return true;
        // Tested before the inactive check, or an enemy already back in the pool would be recycled
        // a second time.
        if (!ObjectPool::IsOut(*e)) return true;  // handed back by someone else sharing the template
        if (e->gameObject().activeSelf()) return false;
        ObjectPoolExtensions::Recycle(*e);
        return true;
    });
}

void EnemyCreate::CreateObject() {
    // A repeating call that has fallen behind catches up several calls in one frame; one spawn is enough.
    const uint64_t frame = world().time().frameCount;
    // lastSpawnFrame_ starts at the largest uint64_t, so the very first call passes whatever the
    // frame number.
    if (frame == lastSpawnFrame_) return;
    lastSpawnFrame_ = frame;

    if (isSoundObj && ManagerRunState::isSound && isSoundOn) PlayEffect(snd_create);
    const Vec3 p = myTransform ? myTransform->position() : transform().position();
    const Vec3 at{p.x, p.y, 0};
    if (isEnemy) {
        Enemy* prefab = enemy_obj.get();
        if (!prefab) return;
        // Has to precede Spawn, so that an enemy that has just ended is available to this very
        // call.
        handBackFinishedEnemies();
        if (Enemy* e = ObjectPoolExtensions::Spawn(*prefab, at)) {
            e->Respawn();
            enemiesOut_.emplace_back(e);
        }
    } else if (EnemyBullet* b = bullet_obj.get()) {
        ObjectPoolExtensions::Spawn(*b, at);
    }
}

}  // namespace hl
