#pragma once
// The object pool: copies of short-lived templates (bullets, effects, coins, dust puffs, spawned enemies) that
// have finished their work wait here, inactive, and are handed out again instead of new copies.
//
// A template is identified by one of its scripts (the bullet's EnemyBullet, an effect's EffectControl); every
// operation is generic over that script's type and returns the script of the same type on the copy. One pool
// lives per scene, on the object "_ObjectPool", made on first use; a scene load takes it and its free copies
// away, and the next use in the new scene starts an empty one.

#include <unordered_map>
#include <vector>

#include "frame/script.h"
#include "frame/world.h"

namespace hl {

class ObjectPool final : public Script<ObjectPool> {
public:
    static void describe(ClassBuilder<ObjectPool>& c) { c.name("ObjectPool"); }

    /// The current scene's pool, made first if there is none.
    static ObjectPool& instance();

    /// Gives the template an empty free list, unless it has one. No copies are made in advance.
    template <class T>
    static void CreatePool(T& prefab) {
        instance().objectLookup.try_emplace(&prefab);
    }

    /// A free copy (oldest hand-back first) or a new one, placed and active. A template without a pool
    /// gets a plain copy that is recorded nowhere.
    template <class T>
    static T* Spawn(T& prefab, Vec3 position = {}, Quat rotation = {}) {
        ObjectPool& pool = instance();
        auto it = pool.objectLookup.find(&prefab);
        World& world = pool.world();
        if (it == pool.objectLookup.end()) return world.instantiate(prefab, position, rotation);
        auto& list = it->second;
        T* found = nullptr;
        while (!found && !list.empty()) {
            Ref<Behaviour> entry = list.front();
            list.erase(list.begin());
            if (Behaviour* b = entry.get()) found = dynamic_cast<T*>(b);  // destroyed entries are dropped
        }
        if (found) {
            Transform& t = found->transform();
            t.setParent(nullptr, false);
            t.setLocalPosition(position);
            t.setLocalRotation(rotation);
            found->gameObject().setActive(true);
        } else {
            found = world.instantiate(prefab, position, rotation);
            if (!found) return nullptr;
        }
        pool.prefabLookup[found] = Out{Ref<Behaviour>(found), &prefab};
        return found;
    }

    /// Hands the copy back to its pool, or destroys it when no pool gave it out (a plain copy, or one that was
    /// already handed back).
    template <class T>
    static void Recycle(T& copy) {
        recycle(static_cast<Behaviour&>(copy));
    }

    /// True while the copy is out: handed out by a pool spawn and not handed back since.
    template <class T>
    static bool IsOut(const T& copy) {
        const ObjectPool& pool = instance();
        auto it = pool.prefabLookup.find(&copy);
        return it != pool.prefabLookup.end() && it->second.copy.get() == &copy;
    }
    /// Free copies of the template; 0 when it has no pool.
    template <class T>
    static int Count(T& prefab) {
        const ObjectPool& pool = instance();
        auto it = pool.objectLookup.find(&prefab);
        if (it == pool.objectLookup.end()) return 0;
        int n = 0;
        for (const auto& e : it->second) n += e ? 1 : 0;
        return n;
    }

    /// Forgets every free list and every handed-out copy; copies are neither destroyed nor moved.
    static void Clear();

    /// Template script → free copies, oldest first.
    std::unordered_map<const Behaviour*, std::vector<Ref<Behaviour>>> objectLookup;
    struct Out {
        Ref<Behaviour> copy;  // tells a live copy from a new object that happens to reuse a freed address
        const Behaviour* prefab = nullptr;
    };
    /// Copy script → its template, for every copy that is out.
    std::unordered_map<const Behaviour*, Out> prefabLookup;

private:
    static void recycle(Behaviour& copy);
    static inline Ref<ObjectPool> _instance;
};

/// The entry points the game's scripts use.
namespace ObjectPoolExtensions {
template <class T>
void CreatePool(T& prefab) {
    ObjectPool::CreatePool(prefab);
}
template <class T>
T* Spawn(T& prefab, Vec3 position = {}, Quat rotation = {}) {
    return ObjectPool::Spawn(prefab, position, rotation);
}
template <class T>
void Recycle(T& copy) {
    ObjectPool::Recycle(copy);
}
template <class T>
int Count(T& prefab) {
    return ObjectPool::Count(prefab);
}
}  // namespace ObjectPoolExtensions

}  // namespace hl
