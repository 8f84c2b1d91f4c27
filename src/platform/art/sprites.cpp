/*
 * Packs named sprite frames into atlas pages and answers lookups of sprites, clips and clip events
 * by name. The builder first collects frames and clip definitions, rejecting repeated names, and
 * build() then places the frames, copies their pixels and resolves each clip's frames to sprite
 * indices. A sprite's index equals its entry's index in the builder, and clips refer to sprites by
 * that index. Clips come last in build() because they need the finished name index. The const
 * lookups in Sprites also write mutable caches, so callers on several threads need their own
 * locking.
 */
#include "platform/art/sprites.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "frame/log.h"

namespace hl {
namespace {

constexpr int kPadding = 1;  // a transparent gutter keeps neighbours out of nearest-pixel sampling

std::string where(const SourceLocation& l) {
    return l.file + ":" + std::to_string(l.line) + ":" + std::to_string(l.column);
}

Image missingImage() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.set(x, y, ((x / 4 + y / 4) % 2) ? Rgba{255, 0, 255, 255} : Rgba{30, 0, 30, 255});
    return img;
}

}  // namespace

// ---- Clip ----

bool Clip::finishedAt(float seconds) const {
    // The slack of 1e-4 is in frames, as in frameAt(), and absorbs float rounding: four frames at
    // 10 fps are finished at 0.4 s even if the product lands just under 4.
    return mode == LoopMode::Once && seconds * fps >= static_cast<float>(frames.size()) - 1e-4f;
}

// Converts the time span to whole steps and collects the events of each step's frame. At 10 fps,
// from 0.1 to 0.3 gives steps 2 and 3; step 1 started exactly at `from` and belongs to the
// previous call. With from = 0 the first step is 1, so frame 0's events need a negative `from`,
// such as -1. In a ping-pong clip, an event on a middle frame fires on the way there and on the
// way back.
std::vector<std::string> Clip::eventsBetween(float from, float to) const {
    std::vector<std::string> out;
    if (events.empty() || !(to > from) || frames.empty()) return out;
    // Frame k (of the unrolled timeline) starts at k / fps; walk the starts inside (from, to].
    const long first = static_cast<long>(std::floor(std::max(from, -1.0f / fps) * fps + 1e-4f)) + 1;
    const long last = static_cast<long>(std::floor(to * fps + 1e-4f));
    const int n = static_cast<int>(frames.size());
    // The cap of 10000 steps bounds the work and the result when a caller passes a huge time span.
    for (long step = std::max(first, 0L); step <= last && step - first < 10000; ++step) {
        // frameAt() holds the last frame of a once-clip, so going on would fire that frame's
        // events again at every step.
        if (mode == LoopMode::Once && step >= n) break;
        // Asking for the middle of the step keeps rounding from picking the neighbouring frame.
        const int idx = frameAt((static_cast<float>(step) + 0.5f) / fps);
        for (const auto& e : events)
            if (e.frame == idx) out.push_back(e.name);
    }
    return out;
}

// ---- Sprites ----

const Sprite* Sprites::tryFind(std::string_view name) const {
    // Sprites win over clips of the same name; a clip without frames counts as not found.
    auto it = spriteIndex_.find(std::string(name));
    if (it != spriteIndex_.end()) return &sprites_[it->second];
    auto c = clipIndex_.find(std::string(name));
    if (c != clipIndex_.end() && !clips_[c->second].frames.empty())
        return &sprites_[clips_[c->second].frames[0]];
    return nullptr;
}

const Sprite& Sprites::find(std::string_view name) const {
    if (const Sprite* s = tryFind(name)) return *s;
    // insert() reports true only for a new name, which keeps a lookup repeated every frame from
    // flooding the log. clip() shares this set.
    if (reported_.insert(std::string(name)).second)
        Log::error("no sprite named '" + std::string(name) +
                   "'; showing the magenta 'missing' sprite instead");
    return sprites_[missing_];
}

const Clip* Sprites::tryClip(std::string_view name) const {
    auto it = clipIndex_.find(std::string(name));
    return it == clipIndex_.end() ? nullptr : &clips_[it->second];
}

const Clip& Sprites::clip(std::string_view name) const {
    if (const Clip* c = tryClip(name)) return *c;
    const std::string key(name);
    auto ad = adHocIndex_.find(key);
    if (ad != adHocIndex_.end()) return adHocClips_[ad->second];
    // No clip has this name at this point, so tryFind() can only return a sprite.
    const Sprite* s = tryFind(name);
    if (!s && reported_.insert(key).second)
        Log::error("no clip named '" + key + "'; playing the magenta 'missing' sprite instead");
    Clip c;
    c.name = key;
    c.mode = LoopMode::Once;
    // tryFind() points into sprites_, so the pointer difference is the sprite's index.
    c.frames = {s ? static_cast<int>(s - sprites_.data()) : missing_};
    // Kept under its name, even when it shows "missing", so later calls return the same Clip
    // instead of adding another.
    adHocClips_.push_back(std::move(c));
    adHocIndex_[key] = static_cast<int>(adHocClips_.size()) - 1;
    return adHocClips_.back();
}

Image Sprites::pixels(const Sprite& s) const {
    if (s.page < 0 || s.page >= static_cast<int>(pages_.size())) return {};
    return pages_[s.page].cropped(s.rect);
}

// ---- builder ----

bool SpriteAtlasBuilder::hasSprite(std::string_view name) const {
    return defined_.count(std::string(name)) > 0;
}

void SpriteAtlasBuilder::addSprite(SpriteDef def, std::vector<ParseError>& errors) {
    auto it = defined_.find(def.name);
    if (it != defined_.end()) {
        errors.push_back({def.where, "sprite '" + def.name + "' is already defined at " + where(it->second)});
        return;
    }
    defined_[def.name] = def.where;
    // Frame 0 takes the plain name: three frames of "walk" become "walk", "walk.1" and "walk.2",
    // all with the same pivot.
    for (std::size_t k = 0; k < def.frames.size(); ++k) {
        std::string name = k == 0 ? def.name : def.name + "." + std::to_string(k);
        if (k > 0) defined_[name] = def.where;
        entries_.push_back({std::move(name), std::move(def.frames[k]), def.pivot});
    }
}

void SpriteAtlasBuilder::addClip(ClipDef def, std::vector<ParseError>& errors) {
    // Clips have their own name table, so a clip and a sprite may share a name.
    auto it = clipDefined_.find(def.name);
    if (it != clipDefined_.end()) {
        errors.push_back({def.where, "clip '" + def.name + "' is already defined at " + where(it->second)});
        return;
    }
    clipDefined_[def.name] = def.where;
    clips_.push_back(std::move(def));
}

void SpriteAtlasBuilder::add(ArtSource source, std::vector<ParseError>& errors) {
    for (auto& s : source.sprites) addSprite(std::move(s), errors);
    for (auto& c : source.clips) addClip(std::move(c), errors);
}

Sprites SpriteAtlasBuilder::build(std::vector<ParseError>& errors) {
    Sprites out;
    // Must be the last entry added, because missing_ is set below to the last index. The pivot is
    // the centre of the 16 x 16 picture.
    entries_.push_back({"missing", missingImage(), {8, 8}});

    // Shelf packing, tallest first: simple, deterministic, and our sprites come in a few common heights.
    std::vector<int> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Image &ia = entries_[a].image, &ib = entries_[b].image;
        return ia.height() != ib.height() ? ia.height() > ib.height() : ia.width() > ib.width();
    });
    // Sized up front so that packing can fill slots in sorted order while each sprite keeps its
    // entry's index.
    out.sprites_.resize(entries_.size());
    struct PageState {
        int w, h, shelfY = 0, shelfH = 0, cursorX = 0;
    };
    std::vector<PageState> state;
    for (int idx : order) {
        const Image& img = entries_[idx].image;
        const int w = img.width() + 2 * kPadding, h = img.height() + 2 * kPadding;
        int page = -1, px = 0, py = 0;
        // Takes the first page with room, either on its current shelf or on a new shelf below it.
        // Space left on a closed shelf is not used again.
        for (std::size_t p = 0; p < state.size() && page < 0; ++p) {
            PageState& s = state[p];
            if (s.cursorX + w <= s.w && h <= s.shelfH) {
                px = s.cursorX, py = s.shelfY;
            } else if (s.shelfY + s.shelfH + h <= s.h && w <= s.w) {
                s.shelfY += s.shelfH, s.shelfH = 0, s.cursorX = 0;
                px = 0, py = s.shelfY;
            } else {
                continue;
            }
            s.cursorX = px + w;
            s.shelfH = std::max(s.shelfH, h);
            page = static_cast<int>(p);
        }
        if (page < 0) {
            // A picture larger than a page gets a page of its own size.
            state.push_back({std::max(pageSize_, w), std::max(pageSize_, h), 0, h, w});
            // The new page's state already counts this picture, with shelf height h and cursor at
            // w, so px and py stay 0.
            page = static_cast<int>(state.size()) - 1;
        }
        Sprite& s = out.sprites_[idx];
        s.name = entries_[idx].name;
        s.page = page;
        // The rect leaves out the padding: a 30 x 20 picture takes a 32 x 22 cell and its rect
        // starts one pixel in.
        s.rect = {px + kPadding, py + kPadding, img.width(), img.height()};
        s.pivot = entries_[idx].pivot;
    }
    for (const PageState& s : state) {
        // Trim each page to what it uses (rounded to 4) so small sets do not carry empty megabytes.
        int usedH = s.shelfY + s.shelfH;
        // A used height of 41 becomes 44 and 40 stays 40; the min keeps the rounding from
        // exceeding the page height. The width is not trimmed.
        out.pages_.emplace_back(s.w, std::min(s.h, (usedH + 3) / 4 * 4));
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Sprite& s = out.sprites_[i];
        out.pages_[s.page].blit(entries_[i].image, s.rect.x, s.rect.y);
        out.spriteIndex_[s.name] = static_cast<int>(i);
        // Clip frames are looked up as name plus number, so frame 0 needs this alias: "walk.0"
        // finds "walk". Names with a dot, such as "walk.1", get none.
        if (s.name.find('.') == std::string::npos) out.spriteIndex_[s.name + ".0"] = static_cast<int>(i);
    }
    out.missing_ = static_cast<int>(entries_.size()) - 1;

    for (ClipDef& def : clips_) {
        Clip c;
        c.name = def.name;
        c.fps = def.fps;
        c.mode = def.mode;
        bool ok = true;
        for (const FrameRef& f : def.frames) {
            const std::string key = f.sprite + "." + std::to_string(f.frame);
            auto it = out.spriteIndex_.find(key);
            if (it == out.spriteIndex_.end()) {
                errors.push_back({f.where, "clip '" + def.name + "': no sprite frame '" + key + "'"});
                ok = false;
                break;
            }
            c.frames.push_back(it->second);
        }
        for (const ClipEvent& e : def.events) {
            // Checked only once every frame has resolved, as c.frames is incomplete otherwise. The
            // first bad event clears ok, so a clip reports one error at most.
            if (ok && e.frame >= static_cast<int>(c.frames.size())) {
                errors.push_back({def.where, "clip '" + def.name + "': event '" + e.name + "' on frame " +
                                                 std::to_string(e.frame) + " but the clip has " +
                                                 std::to_string(c.frames.size()) + " frames"});
                ok = false;
            }
        }
        // A dropped clip gets no index entry, so clip() later falls back to a sprite of that name
        // or to "missing".
        if (!ok) continue;
        c.events = def.events;
        // Taken before the push_back, so the current size is the index the clip is about to get.
        out.clipIndex_[c.name] = static_cast<int>(out.clips_.size());
        out.clips_.push_back(std::move(c));
    }
    entries_.clear();
    clips_.clear();
    return out;
}

}  // namespace hl
