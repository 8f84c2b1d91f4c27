#pragma once
// Enabled sprite renderers filed by the strips of the level their bounds cover, so that the visibility pass
// and the draw list look only at renderers near a view: ten thousand coins along a level cost what the few
// on screen cost. A renderer says when its bounds may have changed (it moved, a parent moved, or a field
// that shapes it was written); it is filed again, with its bounds worked out once, before the next lookup.
// Renderers of every world share the cells; callers check the world, as with EnabledList.

#include <cstdint>
#include <vector>

#include "platform/render/bounds.h"

namespace hl {

class SpriteRenderer;

class RendererCells {
  public:
    /// Enabled on an active object: filed at the next lookup.
    static void add(SpriteRenderer& r);
    /// Switched off or destroyed: out of every cell and list at once.
    static void remove(SpriteRenderer& r);
    /// Its bounds may differ from those it was filed with.
    static void changed(SpriteRenderer& r);

    /// A mark for one pass over the cells: a renderer is handed over once per mark, however many cells or
    /// views it meets.
    static uint32_t newPass();
    /// Appends to `out` every filed renderer not yet handed over in `pass` whose bounds meet `area`, its
    /// bounds brought up to date first.
    static void collectMeeting(const Bounds& area, uint32_t pass, std::vector<SpriteRenderer*>& out);
    /// Appends the renderers marked shown (those some camera saw at the last visibility pass) not yet handed
    /// over in `pass`.
    static void collectShown(uint32_t pass, std::vector<SpriteRenderer*>& out);
    static void setShown(SpriteRenderer& r, bool shown);

    /// The bounds a renderer was filed with (current after a lookup); false when it draws nothing.
    static bool filedBounds(const SpriteRenderer& r, Bounds& out);

    /// A renderer's filing, kept in the renderer.
    struct Entry {
        Bounds bounds;
        bool hasBounds = false;  // it draws something
        bool filed = false;      // added and not removed
        bool stale = false;      // in the list to file again
        bool wide = false;       // in the list of renderers too wide (or too far out) for cells
        int from = 1, to = 0;    // the cells it is in; none when from > to
        uint32_t pass = 0;       // the last pass that handed it over
        size_t shownSlot = ~size_t(0);  // its place in shown(), or none
        size_t filedSlot = 0;           // its place in the list of every added renderer
    };
};

}  // namespace hl
