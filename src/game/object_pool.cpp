/*
 * Finds or makes the scene's pool object and takes finished copies back, moving each from
 * prefabLookup, which holds those that are out, to its template's free list in objectLookup.
 */
#include "game/object_pool.h"

namespace hl {

ObjectPool& ObjectPool::instance() {
    if (ObjectPool* p = _instance.get()) return *p;
    World* world = World::current();
    GameObject& go = world->createObject("_ObjectPool");
    go.transform().setLocalPosition({0, 0, 0});
    ObjectPool* pool = go.addComponent<ObjectPool>();
    _instance = pool;
    return *pool;
}

void ObjectPool::recycle(Behaviour& copy) {
    ObjectPool& pool = instance();
    auto it = pool.prefabLookup.find(&copy);
    if (it == pool.prefabLookup.end() || it->second.copy.get() != &copy) {
        if (it != pool.prefabLookup.end()) pool.prefabLookup.erase(it);  // a stale entry of a destroyed copy
        copy.world().destroy(copy.gameObject());
        return;
    }
    const Behaviour* prefab = it->second.prefab;
    // With the entry gone, a second Recycle of the same copy destroys it instead of listing it as
    // free twice.
    pool.prefabLookup.erase(it);
    pool.objectLookup[prefab].emplace_back(&copy);
    copy.transform().setParent(&pool.transform());
    copy.gameObject().setActive(false);
}

void ObjectPool::Clear() {
    ObjectPool& pool = instance();
    pool.objectLookup.clear();
    pool.prefabLookup.clear();
}

}  // namespace hl
