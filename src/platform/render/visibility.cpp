#include "platform/render/visibility.h"

#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_list.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

std::vector<Ref<SpriteRenderer>>& pending() {
    static std::vector<Ref<SpriteRenderer>> p;
    return p;
}

void tellObject(GameObject& go, bool visible) {
    // Hooks may add or destroy components: walk a snapshot and skip what died meanwhile.
    std::vector<Behaviour*> scripts;
    scripts.reserve(go.components().size());
    for (const auto& c : go.components()) scripts.push_back(c.get());
    for (Behaviour* b : scripts) {
        if (!b->alive() || go.isDestroyed() || !go.activeInHierarchy()) return;
        if (visible)
            b->onBecameVisible();
        else
            b->onBecameInvisible();
    }
}

}  // namespace

void Visibility::queueInvisible(SpriteRenderer& r) {
    pending().push_back(Ref<SpriteRenderer>(r));
}

void Visibility::update(World& world, const std::vector<Camera*>& cameras) {
    if (!pending().empty()) {
        auto queued = std::move(pending());
        pending().clear();
        for (auto& ref : queued) {
            SpriteRenderer* r = ref.get();
            if (!r || &r->world() != &world) continue;
            if (!r->isVisible() && r->gameObject().activeInHierarchy()) tellObject(r->gameObject(), false);
        }
    }

    const PixelSize out = outputSizeOf(world);
    struct Seen {
        Bounds view;
        const Camera* cam;
    };
    std::vector<Seen> views;
    views.reserve(cameras.size());
    for (const Camera* c : cameras) views.push_back({c->viewFor(out).world, c});

    // Copy: hooks may enable, disable or create renderers while the pass runs.
    std::vector<SpriteRenderer*> changed;
    for (SpriteRenderer* r : EnabledList<SpriteRenderer>::all()) {
        if (!r->alive() || &r->world() != &world || !r->isActiveAndEnabled()) continue;
        bool seen = false;
        Bounds b;
        if (r->worldBounds(b)) {
            const int layer = r->gameObject().layer();
            for (const Seen& v : views)
                if (v.cam->sees(layer) && b.overlaps(v.view)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->visible_) changed.push_back(r);
    }
    // Creation order, so the hooks' order never depends on the history of switching renderers on and off.
    std::sort(changed.begin(), changed.end(),
              [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->serial() < b->serial(); });
    for (SpriteRenderer* r : changed) {
        // An earlier hook may have switched this one off or destroyed it.
        if (!r->alive() || !r->isActiveAndEnabled()) continue;
        r->visible_ = !r->visible_;
        tellObject(r->gameObject(), r->visible_);
    }
}

}  // namespace hl
