#include "platform/render/renderer_cells.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

// A strip of the level four units wide: a view holds five or six of them, a coin lies in one or two.
constexpr float kCellWidth = 4;
// Renderers over this many strips (a background, a whole-level decoration) are looked at on every lookup.
constexpr int kMostCells = 16;
// Beyond this a place is no strip's (a thrown-away object far out, a bad transform): such renderers are wide.
constexpr float kFarthest = 1e6f;

struct Cells {
    std::unordered_map<int, std::vector<SpriteRenderer*>> strips;
    std::vector<SpriteRenderer*> wide;
    std::vector<SpriteRenderer*> stale;
    std::vector<SpriteRenderer*> shown;
    std::vector<SpriteRenderer*> filed;  // every added renderer, to file again when the sprites change
    uint64_t libraryVersion = 0;
    uint32_t pass = 0;
};

Cells& cells() {
    static Cells c;
    return c;
}

int stripOf(float x) {
    return int(std::floor(x / kCellWidth));
}

bool inStrips(const Bounds& b) {
    return std::isfinite(b.xMin) && std::isfinite(b.xMax) && b.xMin > -kFarthest && b.xMax < kFarthest &&
           stripOf(b.xMax) - stripOf(b.xMin) < kMostCells;
}

void takeOut(SpriteRenderer* r, RendererCells::Entry& e) {
    Cells& c = cells();
    for (int i = e.from; i <= e.to; ++i) {
        auto it = c.strips.find(i);
        if (it == c.strips.end()) continue;
        std::erase(it->second, r);
        if (it->second.empty()) c.strips.erase(it);
    }
    e.from = 1, e.to = 0;
    if (e.wide) {
        std::erase(c.wide, r);
        e.wide = false;
    }
}

}  // namespace

// The renderer keeps its entry; these reach it.
struct RendererCellsAccess {
    static RendererCells::Entry& entry(SpriteRenderer& r) { return r.cells_; }
    static const RendererCells::Entry& entry(const SpriteRenderer& r) { return r.cells_; }
};

namespace {

RendererCells::Entry& entryOf(SpriteRenderer& r) {
    return RendererCellsAccess::entry(r);
}

// Works the renderer's bounds out again and moves it to the strips they cover.
void file(SpriteRenderer* r) {
    RendererCells::Entry& e = entryOf(*r);
    e.stale = false;
    Bounds b;
    const bool has = r->worldBounds(b);
    const bool wide = has && !inStrips(b);
    const int from = has && !wide ? stripOf(b.xMin) : 1;
    const int to = has && !wide ? stripOf(b.xMax) : 0;
    e.bounds = b;
    e.hasBounds = has;
    if (wide == e.wide && from == e.from && to == e.to) return;
    takeOut(r, e);
    Cells& c = cells();
    if (wide) {
        c.wide.push_back(r);
        e.wide = true;
        return;
    }
    for (int i = from; i <= to; ++i) c.strips[i].push_back(r);
    e.from = from, e.to = to;
}

void fileStale() {
    Cells& c = cells();
    const uint64_t version = SpriteLibrary::version();
    if (version != c.libraryVersion) {
        // Another sprite library: every sprite may have another size.
        c.libraryVersion = version;
        for (SpriteRenderer* r : c.filed) RendererCells::changed(*r);
    }
    if (c.stale.empty()) return;
    std::vector<SpriteRenderer*> stale = std::move(c.stale);
    c.stale.clear();
    for (SpriteRenderer* r : stale)
        if (entryOf(*r).stale) file(r);
}

}  // namespace

void RendererCells::add(SpriteRenderer& r) {
    Entry& e = entryOf(r);
    if (e.filed) return;
    e.filed = true;
    e.filedSlot = cells().filed.size();
    cells().filed.push_back(&r);
    changed(r);
}

void RendererCells::remove(SpriteRenderer& r) {
    Entry& e = entryOf(r);
    if (!e.filed) return;
    Cells& c = cells();
    takeOut(&r, e);
    if (e.stale) std::erase(c.stale, &r);
    e.stale = false;
    e.hasBounds = false;
    e.filed = false;
    setShown(r, false);
    SpriteRenderer* last = c.filed.back();
    c.filed[e.filedSlot] = last;
    entryOf(*last).filedSlot = e.filedSlot;
    c.filed.pop_back();
}

void RendererCells::changed(SpriteRenderer& r) {
    Entry& e = entryOf(r);
    if (!e.filed || e.stale) return;
    e.stale = true;
    cells().stale.push_back(&r);
}

uint32_t RendererCells::newPass() {
    return ++cells().pass;
}

void RendererCells::collectMeeting(const Bounds& area, uint32_t pass, std::vector<SpriteRenderer*>& out) {
    fileStale();
    Cells& c = cells();
    auto take = [&](SpriteRenderer* r) {
        Entry& e = entryOf(*r);
        if (e.pass == pass || !e.bounds.overlaps(area)) return;
        e.pass = pass;
        out.push_back(r);
    };
    for (SpriteRenderer* r : c.wide) take(r);
    if (!(area.xMin <= area.xMax)) return;  // no area (or not a number): nothing in a strip meets it
    const float lo = std::max(area.xMin, -kFarthest), hi = std::min(area.xMax, kFarthest);
    if (lo > hi) return;
    const int from = stripOf(lo), to = stripOf(hi);
    if (size_t(to - from) >= c.strips.size()) {
        for (auto& [strip, list] : c.strips)
            if (strip >= from && strip <= to)
                for (SpriteRenderer* r : list) take(r);
        return;
    }
    for (int i = from; i <= to; ++i) {
        auto it = c.strips.find(i);
        if (it == c.strips.end()) continue;
        for (SpriteRenderer* r : it->second) take(r);
    }
}

void RendererCells::collectShown(uint32_t pass, std::vector<SpriteRenderer*>& out) {
    fileStale();
    for (SpriteRenderer* r : cells().shown) {
        Entry& e = entryOf(*r);
        if (e.pass == pass) continue;
        e.pass = pass;
        out.push_back(r);
    }
}

void RendererCells::setShown(SpriteRenderer& r, bool on) {
    Entry& e = entryOf(r);
    std::vector<SpriteRenderer*>& list = cells().shown;
    const bool is = e.shownSlot != ~size_t(0);
    if (on == is) return;
    if (on) {
        e.shownSlot = list.size();
        list.push_back(&r);
        return;
    }
    SpriteRenderer* last = list.back();
    list[e.shownSlot] = last;
    entryOf(*last).shownSlot = e.shownSlot;
    list.pop_back();
    e.shownSlot = ~size_t(0);
}

bool RendererCells::filedBounds(const SpriteRenderer& r, Bounds& out) {
    const Entry& e = RendererCellsAccess::entry(r);
    out = e.bounds;
    return e.hasBounds;
}

}  // namespace hl
