#pragma once
// Named sprites and clips packed into atlas pages. Pages are plain Images; the renderer turns them into
// textures. Lookups never fail: an unknown name logs one error naming it and yields the magenta "missing"
// sprite, so a typo in a level shows on screen instead of crashing the game.

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/math.h"
#include "platform/art/art_source.h"
#include "platform/art/image.h"

namespace hl {

inline constexpr float kPixelsPerUnit = 100.0f;

struct Sprite {
    std::string name;  ///< "NAME" for frame 0 of a source sprite, "NAME.k" for its frame k
    int page = 0;      ///< index into Sprites::pages()
    IntRect rect;      ///< pixels of the page, image space (y down)
    Vec2 pivot;        ///< pixels from the rect's bottom-left corner, y up
    float pixelsPerUnit = kPixelsPerUnit;
    /// Size in world units.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

struct Clip {
    std::string name;
    std::vector<int> frames;  ///< indices into Sprites::all()
    float fps = 10;
    LoopMode mode = LoopMode::Loop;
    std::vector<ClipEvent> events;

    /// Seconds of one pass: a ping-pong pass goes there and back without repeating the end frames.
    float duration() const;
    /// Position in `frames` shown `seconds` after the start. Once-clips hold their last frame.
    int frameAt(float seconds) const;
    /// True once a once-clip has shown its last frame for its full time; never for the looping modes.
    bool finishedAt(float seconds) const;
    /// Names of the events whose frame starts in (from, to], in order, with looping unrolled.
    std::vector<std::string> eventsBetween(float from, float to) const;
};

class Sprites {
  public:
    /// The sprite of that name, else frame 0 of the clip of that name, else the "missing" sprite (and
    /// one logged error per unknown name).
    const Sprite& find(std::string_view name) const;
    const Sprite* tryFind(std::string_view name) const;
    bool has(std::string_view name) const { return tryFind(name) != nullptr; }

    /// The clip of that name, else a one-frame clip of the sprite of that name, else a clip of "missing".
    const Clip& clip(std::string_view name) const;
    const Clip* tryClip(std::string_view name) const;
    bool hasClip(std::string_view name) const { return tryClip(name) != nullptr; }

    const Sprite& frame(const Clip& c, int index) const;
    const Sprite& missing() const { return sprites_[missing_]; }

    const std::vector<Image>& pages() const { return pages_; }
    const std::vector<Sprite>& all() const { return sprites_; }
    const std::vector<Clip>& clips() const { return clips_; }
    /// A copy of the sprite's pixels.
    Image pixels(const Sprite& s) const;

  private:
    friend class SpriteAtlasBuilder;
    std::vector<Image> pages_;
    std::vector<Sprite> sprites_;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, int> spriteIndex_, clipIndex_;
    int missing_ = 0;
    mutable std::deque<Clip> adHocClips_;  // deque: references handed out stay valid
                                           // one-frame clips made for sprite names asked for as clips
    mutable std::unordered_map<std::string, int> adHocIndex_;
    mutable std::unordered_set<std::string> reported_;
};

// Every animator asks for these every frame: defined here so they are inlined there.

inline float Clip::duration() const {
    const int n = static_cast<int>(frames.size());
    const int steps = mode == LoopMode::PingPong ? std::max(2 * n - 2, 1) : n;
    return steps / fps;
}

inline int Clip::frameAt(float seconds) const {
    const int n = static_cast<int>(frames.size());
    if (n <= 1 || !(seconds > 0)) return 0;
    const long step = static_cast<long>(std::floor(seconds * fps + 1e-4f));
    // The same remainder in 32 bits where the step fits (always, within a pass): a 64-bit division is
    // several times slower.
    const auto rem = [](long a, long b) {
        return a >= INT_MIN && a <= INT_MAX && b <= INT_MAX ? long(int(a) % int(b)) : a % b;
    };
    switch (mode) {
        case LoopMode::Once:
            return static_cast<int>(std::min<long>(step, n - 1));
        case LoopMode::Loop:
            return static_cast<int>(rem(step, n));
        case LoopMode::PingPong: {
            const long period = 2L * n - 2, p = rem(step, period);
            return static_cast<int>(p < n ? p : period - p);
        }
    }
    return 0;
}

inline const Sprite& Sprites::frame(const Clip& c, int index) const {
    if (c.frames.empty()) return sprites_[missing_];
    index = std::clamp(index, 0, static_cast<int>(c.frames.size()) - 1);
    const int s = c.frames[index];
    return s >= 0 && s < static_cast<int>(sprites_.size()) ? sprites_[s] : sprites_[missing_];
}

/// Collects sprite frames and clip definitions, then packs them into pages.
class SpriteAtlasBuilder {
  public:
    explicit SpriteAtlasBuilder(int pageSize = 1024) : pageSize_(pageSize) {}

    /// Adds every sprite and clip of a parsed file. Names already taken are reported and skipped.
    void add(ArtSource source, std::vector<ParseError>& errors);
    void addSprite(SpriteDef def, std::vector<ParseError>& errors);
    void addClip(ClipDef def, std::vector<ParseError>& errors);
    bool hasSprite(std::string_view name) const;

    /// Packs everything. Clips whose frames do not exist are reported and dropped.
    Sprites build(std::vector<ParseError>& errors);

  private:
    struct Entry {
        std::string name;
        Image image;
        Vec2 pivot;
    };
    int pageSize_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, SourceLocation> defined_;
    std::vector<ClipDef> clips_;
    std::unordered_map<std::string, SourceLocation> clipDefined_;
};

}  // namespace hl
