/*
 * Works out which picture a renderer shows and which world rectangle it covers, and keeps it
 * registered while enabled. A material texture name wins over the sprite name. The resolved
 * pointer is cached with the name and library version it came from, so a new name or new art leads
 * to a fresh lookup. worldBounds() builds on that lookup, and RendererCells files the renderer by
 * the result. setSpriteFrame() puts a frame straight into the cache without a lookup by name.
 */
#include "platform/render/sprite_renderer.h"

#include <unordered_set>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/transform.h"
#include "platform/render/draw_list.h"
#include "platform/render/enabled_list.h"
#include "platform/render/sprite_library.h"
#include "platform/render/visibility.h"

namespace hl {
namespace {
// Shared by all renderers, so a missing picture used by many objects is logged once.
std::unordered_set<std::string>& reportedTextures() {
    static std::unordered_set<std::string> r;
    return r;
}
}  // namespace

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.name("SpriteRenderer");
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("flipX", &SpriteRenderer::flipX);
    c.field("flipY", &SpriteRenderer::flipY);
    c.field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
    c.field("drawMode", &SpriteRenderer::drawMode);
    c.field("size", &SpriteRenderer::size);
    c.field("material", &SpriteRenderer::material);
}

SpriteRenderer::SpriteRenderer() : serial_(nextRendererSerial()) {}

SpriteRenderer::~SpriteRenderer() {
    EnabledList<SpriteRenderer>::remove(this);
    // The cells hold raw pointers, so a renderer still filed must leave them before it goes. After
    // onDisable() `filed` is already false and the game object is not touched.
    if (cells_.filed) {
        RendererCells::remove(*this);
        gameObject().unwatchPlace(*this);
    }
}

void SpriteRenderer::onEnable() {
    EnabledList<SpriteRenderer>::add(this);
    RendererCells::add(*this);
    gameObject().watchPlace(*this);
}

void SpriteRenderer::onDisable() {
    EnabledList<SpriteRenderer>::remove(this);
    RendererCells::remove(*this);
    gameObject().unwatchPlace(*this);
    if (visible_) {
        visible_ = false;
        // Told at the next pass, when it is safe to run hooks (and only if the object is still active).
        Visibility::queueInvisible(*this);
    }
}

const Sprite* SpriteRenderer::resolvedSprite() const {
    const uint64_t v = SpriteLibrary::version();
    if (!material->mainTexture.empty()) {
        // The "missing" fallback is cached the same way, so a bad name is not looked up again
        // until the name or the library version changes.
        if (cachedVersion_ == v && cachedTexture_ == material->mainTexture && cached_) return cached_;
        cachedTexture_ = material->mainTexture;
        cachedVersion_ = v;
        cachedName_.clear();
        cachedImage_ = SpriteLibrary::material(material->mainTexture);
        if (!cachedImage_) {
            if (reportedTextures().insert(material->mainTexture).second)
                Log::error("no material picture named '" + material->mainTexture + "' (on '" +
                           gameObject().name() + "'); showing the magenta 'missing' sprite instead");
            cachedByFrame_ = false;
            return cached_ = &SpriteLibrary::current().missing();
        }
        // Describes the whole picture as a sprite with its pivot at the centre, so the bounds code
        // needs no special case: a 200 by 100 picture gets the pivot (100, 50).
        materialSprite_ =
            Sprite{material->mainTexture, -1, IntRect{0, 0, cachedImage_->width(), cachedImage_->height()},
                   Vec2{cachedImage_->width() * 0.5f, cachedImage_->height() * 0.5f}, kPixelsPerUnit};
        cachedByFrame_ = false;
        return cached_ = &materialSprite_;
    }
    if (sprite->empty()) return nullptr;
    // An empty cachedTexture_ shows that the pointer came from a sprite and not from a material
    // picture, so clearing the material's name forces a new lookup.
    if (cached_ && cachedVersion_ == v && cachedName_ == sprite && cachedTexture_.empty()) return cached_;
    cachedTexture_.clear();
    cachedImage_ = nullptr;
    cached_ = &SpriteLibrary::current().find(sprite);
    cachedByFrame_ = false;
    cachedName_ = sprite;
    cachedVersion_ = v;
    return cached_;
}

const Image* SpriteRenderer::materialImage() const {
    // resolvedSprite() must run first, as it brings cachedImage_ up to date. A material name
    // without a picture gives nullptr here, though resolvedSprite() returns the "missing" sprite.
    return resolvedSprite() && !material->mainTexture.empty() ? cachedImage_ : nullptr;
}

void SpriteRenderer::setSpriteFrame(const Sprite& s) {
    // Animators show the same frame for several frames in a row: then only the name needs looking at (a
    // script may have written another one meanwhile).
    // A frame this renderer was given before still has the name it had then (names change only with the
    // library's version), so one compare of the field tells whether a script wrote another name since.
    if (cached_ == &s && cachedByFrame_ && cachedVersion_ == SpriteLibrary::version() && cachedTexture_.empty() &&
        material->mainTexture.empty() && cachedName_ == sprite)
        return;
    // Stored even while a material picture covers it, so this frame shows once the material's name
    // is cleared.
    if (sprite != s.name) sprite = s.name;
    if (!material->mainTexture.empty()) return;  // the material's picture wins, as in resolvedSprite
    cachedTexture_.clear();
    cachedImage_ = nullptr;
    // Keeps the address, not a copy: `s` must live as long as the current library version, the
    // only sign that it has gone stale.
    cached_ = &s;
    cachedByFrame_ = true;
    cachedName_ = sprite;
    cachedVersion_ = SpriteLibrary::version();
}

// In units relative to the pivot. A 32 by 16 sprite with pivot (16, 0) at 16 pixels per unit gives
// x from -1 to 1 and y from 0 to 1.
Bounds localSpriteRect(const Sprite& s) {
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : kPixelsPerUnit;
    return {-s.pivot.x / ppu, -s.pivot.y / ppu, (s.rect.w - s.pivot.x) / ppu, (s.rect.h - s.pivot.y) / ppu};
}

// Keeps the pivot at the same fraction of the tiled area as of the sprite: a quarter of the way
// across a width of 10 gives x from -2.5 to 7.5. A size of zero or less falls back to the sprite's
// own.
Bounds localTiledRect(const Sprite& s, Vec2 size) {
    const Bounds r = localSpriteRect(s);
    const float w = size.x > 0 ? size.x : r.width(), h = size.y > 0 ? size.y : r.height();
    const float fx = s.rect.w > 0 ? s.pivot.x / s.rect.w : 0.5f,
                fy = s.rect.h > 0 ? s.pivot.y / s.rect.h : 0.5f;
    return {-fx * w, -fy * h, (1 - fx) * w, (1 - fy) * h};
}

// Without a sprite it returns false and leaves `out` as it was.
bool SpriteRenderer::worldBounds(Bounds& out) const {
    const Sprite* s = resolvedSprite();
    if (!s) return false;
    const Transform& t = transform();
    if (drawMode == SpriteDrawMode::Tiled) {
        // Upright: only position and scale count.
        const Bounds r = localTiledRect(*s, size.get());
        const Vec3 p = t.position(), sc = t.lossyScale();
        out = Bounds::around({p.x + r.xMin * sc.x, p.y + r.yMin * sc.y});
        // A negative scale swaps the corners, so the box is grown from both points: x from -1 to 3
        // at scale -2 gives 2 and -6, hence -6 to 2.
        out.include({p.x + r.xMax * sc.x, p.y + r.yMax * sc.y});
        return true;
    }
    Bounds r = localSpriteRect(*s);
    // Mirrors about the pivot; the ends swap as they are negated, so -1 to 3 becomes -3 to 1 and
    // stays in order.
    if (flipX) r = {-r.xMax, r.yMin, -r.xMin, r.yMax};
    if (flipY) r = {r.xMin, -r.yMax, r.xMax, -r.yMin};
    // Rotation can make any corner the outermost, so all four are included.
    out = Bounds::around(t.transformPoint({r.xMin, r.yMin}));
    out.include(t.transformPoint({r.xMax, r.yMin}));
    out.include(t.transformPoint({r.xMin, r.yMax}));
    out.include(t.transformPoint({r.xMax, r.yMax}));
    return true;
}

}  // namespace hl
