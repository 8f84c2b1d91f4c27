/*
 * Builds one camera's list of things to draw, back to front. Sprite renderers come from the view's
 * cells and tilemaps from their enabled list; both pass the same filter into one keyed array, so
 * the sort can interleave them before the bare items are copied out.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

#include "frame/game_object.h"
#include "platform/render/enabled_list.h"
#include "platform/render/renderer_cells.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

namespace hl {

uint64_t nextRendererSerial() {
    static uint64_t serial = 0;
    // Serials start at 1 and grow, so a smaller one means an earlier call.
    return ++serial;
}

void collectDrawList(const World& world, const Camera& camera, const Bounds& view,
                     std::vector<DrawItem>& out) {
    out.clear();
    struct Keyed {
        int layer, order;
        float z;
        uint64_t serial;
        DrawItem item;
    };
    std::vector<Keyed> keyed;
    auto drawn = [&](const auto& r, const Bounds* b) {
        // The enabled list is one static list per type, so tilemaps of other worlds turn up and
        // must be dropped here.
        if (&r.world() != &world || !r.isActiveAndEnabled() || !camera.sees(r.gameObject().layer()))
            return false;
        if (r.color.a <= 0) return false;
        // Null bounds mean the caller got none, and the item is culled.
        return b && b->overlaps(view);
    };
    // Sprite renderers from the cells the view meets, with the bounds they were filed with (current).
    std::vector<SpriteRenderer*> near;
    RendererCells::collectMeeting(view, RendererCells::newPass(), near);
    for (const SpriteRenderer* r : near) {
        Bounds b;
        if (drawn(*r, RendererCells::filedBounds(*r, b) ? &b : nullptr))
            keyed.push_back({r->sortingLayerIndex(),
                             r->sortingOrder,
                             r->transform().position().z,
                             r->serial(),
                             {r, r->resolvedSprite(), r->materialImage()}});
    }
    for (const Tilemap* m : EnabledList<Tilemap>::all()) {
        Bounds b;
        if (drawn(*m, m->worldBounds(b) ? &b : nullptr))
            keyed.push_back({m->sortingLayerIndex(),
                             m->sortingOrder,
                             m->transform().position().z,
                             m->serial(),
                             {nullptr, nullptr, nullptr, m}});
    }
    // std::sort is not stable, so the serial settles full ties; otherwise equal items could swap
    // places between frames. Layer outranks order: layer 0 with order 50 still draws before layer
    // 1 with order 0.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first, as seen by a camera looking down +z
        return a.serial < b.serial;
    });
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.item);
}

}  // namespace hl
