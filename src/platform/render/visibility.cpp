#include "platform/render/visibility.h"

#include <algorithm>
#include <type_traits>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_list.h"
#include "platform/render/renderer_cells.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

namespace hl {
namespace {

template <class R>
std::vector<Ref<R>>& pending() {
    static std::vector<Ref<R>> p;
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

template <class R>
void tellQueued(World& world) {
    if (pending<R>().empty()) return;
    auto queued = std::move(pending<R>());
    pending<R>().clear();
    for (auto& ref : queued) {
        R* r = ref.get();
        if (!r || &r->world() != &world) continue;
        if (!r->isVisible() && r->gameObject().activeInHierarchy()) tellObject(r->gameObject(), false);
    }
}

struct Seen {
    Bounds view;
    const Camera* cam;
};

// A renderer whose state changes this pass; `flip` switches its flag and returns the new state.
struct Change {
    uint64_t serial;
    Behaviour* renderer;
    bool (*flip)(Behaviour&);
};

}  // namespace

// Reaches the renderers' private flags: only the visibility pass may set them.
struct VisibilityPass {
    template <class R>
    static bool flip(Behaviour& b) {
        R& r = static_cast<R&>(b);
        r.visible_ = !r.visible_;
        if constexpr (std::is_same_v<R, SpriteRenderer>) RendererCells::setShown(r, r.visible_);
        return r.visible_;
    }

    template <class R>
    static void test(World& world, R& r, const Bounds* bounds, const std::vector<Seen>& views,
                     std::vector<Change>& changed) {
        if (!r.alive() || &r.world() != &world || !r.isActiveAndEnabled()) return;
        bool seen = false;
        if (bounds) {
            const int layer = r.gameObject().layer();
            for (const Seen& v : views)
                if (v.cam->sees(layer) && bounds->overlaps(v.view)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r.visible_) changed.push_back({r.serial(), &r, &flip<R>});
    }

    // Tilemaps are few (a level has one): every one is tested.
    static void collectTilemaps(World& world, const std::vector<Seen>& views, std::vector<Change>& changed) {
        for (Tilemap* m : EnabledList<Tilemap>::all()) {
            Bounds b;
            const bool has = m->worldBounds(b);
            test(world, *m, has ? &b : nullptr, views, changed);
        }
    }

    // Sprite renderers: those near some view, and those seen last time (which may have left every view).
    // Any other one was unseen and still is.
    static void collectSprites(World& world, const std::vector<Seen>& views, std::vector<Change>& changed) {
        const uint32_t pass = RendererCells::newPass();
        std::vector<SpriteRenderer*> near;
        for (const Seen& v : views) RendererCells::collectMeeting(v.view, pass, near);
        RendererCells::collectShown(pass, near);
        for (SpriteRenderer* r : near) {
            Bounds b;
            const bool has = RendererCells::filedBounds(*r, b);
            test(world, *r, has ? &b : nullptr, views, changed);
        }
    }
};

void Visibility::queueInvisible(SpriteRenderer& r) {
    pending<SpriteRenderer>().push_back(Ref<SpriteRenderer>(r));
}

void Visibility::queueInvisible(Tilemap& r) {
    pending<Tilemap>().push_back(Ref<Tilemap>(r));
}

void Visibility::update(World& world, const std::vector<Camera*>& cameras) {
    tellQueued<SpriteRenderer>(world);
    tellQueued<Tilemap>(world);

    const PixelSize out = outputSizeOf(world);
    std::vector<Seen> views;
    views.reserve(cameras.size());
    for (const Camera* c : cameras) views.push_back({c->viewFor(out).world, c});

    // Collected first: hooks may enable, disable or create renderers while the pass runs.
    std::vector<Change> changed;
    VisibilityPass::collectSprites(world, views, changed);
    VisibilityPass::collectTilemaps(world, views, changed);
    // Creation order, so the hooks' order never depends on the history of switching renderers on and off.
    std::sort(changed.begin(), changed.end(), [](const Change& a, const Change& b) { return a.serial < b.serial; });
    for (const Change& c : changed) {
        // An earlier hook may have switched this one off or destroyed it.
        if (!c.renderer->alive() || !c.renderer->isActiveAndEnabled()) continue;
        tellObject(c.renderer->gameObject(), c.flip(*c.renderer));
    }
}

}  // namespace hl
