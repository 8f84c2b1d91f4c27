#pragma once
// Draws one sprite of the library at its object's transform.
//
// Size: the sprite's pixels at 100 pixels per world unit, times the transform's scale; the sprite's pivot
// sits at the object's position. A negative scale or flipX/flipY mirrors it about the pivot; the transform's
// rotation turns it about the pivot. Drawing order: sorting layer, then sortingOrder (low first), then
// distance (larger z first), then creation order.
//
// Tiled mode draws the texture repeated across a rectangle of `size` world units (before scale) placed like
// the sprite would be (same pivot fraction), sampled with the material's offset and tiling: scrolling
// backgrounds set material.mainTextureOffset every frame. Tiled rectangles stay upright (rotation ignored).

#include <cstdint>
#include <string>

#include "frame/game_object.h"
#include "frame/script.h"
#include "frame/watched_field.h"
#include "platform/art/sprites.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/renderer_cells.h"
#include "platform/render/sorting_layers.h"

namespace hl {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

class SpriteRenderer final : public Script<SpriteRenderer>, private PlaceWatcher {
  public:
    // The fields that shape what it covers tell it when they are written (see RendererCells).
    template <class T>
    using BoundsField = WatchedField<T, SpriteRenderer>;

    BoundsField<std::string> sprite{this, {}};  ///< name in the sprite library; empty draws nothing and is never visible
    Color color;                                ///< tint and alpha
    BoundsField<bool> flipX{this, false};
    BoundsField<bool> flipY{this, false};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    BoundsField<SpriteDrawMode> drawMode{this, SpriteDrawMode::Simple};
    /// Tiled rectangle in world units before scale; 0 takes the sprite's own width/height.
    BoundsField<Vec2> size{this, {0, 0}};
    /// Written in place through edit(), as a scrolling background's offset is.
    BoundsField<Material> material{this, {}};

    static void describe(ClassBuilder<SpriteRenderer>& c);

    SpriteRenderer();
    ~SpriteRenderer() override;
    void onEnable() override;
    void onDisable() override;

    /// What to draw: the material's picture when it names one (as a sprite covering the whole picture,
    /// pivot in the middle, page -1), else the sprite; nullptr when both are empty. Resolved by name, cached.
    const Sprite* resolvedSprite() const;
    /// The material picture being drawn, or nullptr when the sprite is.
    const Image* materialImage() const;
    /// Shows `s` (animators call this every frame): the name field follows, without a lookup.
    void setSpriteFrame(const Sprite& s);

    /// World rectangle covered, from the sprite, pivot, size, flips and the transform. False with no sprite.
    bool worldBounds(Bounds& out) const;

    /// Seen by at least one camera in the last visibility pass.
    bool isVisible() const { return visible_; }

    /// Creation order, the last tie-breaker when sorting.
    uint64_t serial() const { return serial_; }
    /// Cached index of sortingLayerName.
    int sortingLayerIndex() const { return sortingLayer_.indexOf(sortingLayerName); }

  private:
    friend struct VisibilityPass;
    friend struct RendererCellsAccess;
    template <class, class>
    friend class WatchedField;
    void fieldWritten() { RendererCells::changed(*this); }
    void placeChanged() override { RendererCells::changed(*this); }
    RendererCells::Entry cells_;
    mutable const Sprite* cached_ = nullptr;
    mutable std::string cachedName_;
    mutable uint64_t cachedVersion_ = 0;
    mutable bool cachedByFrame_ = false;  // cached_ came from setSpriteFrame: cachedName_ is that sprite's name
    mutable std::string cachedTexture_;
    mutable const Image* cachedImage_ = nullptr;
    mutable Sprite materialSprite_;
    CachedSortingLayer sortingLayer_;
    bool visible_ = false;
    uint64_t serial_;
};

/// Corners of the quad a sprite covers in the object's local space (before flips), in world units.
Bounds localSpriteRect(const Sprite& s);
/// The tiled rectangle of a renderer in local space.
Bounds localTiledRect(const Sprite& s, Vec2 size);

}  // namespace hl
