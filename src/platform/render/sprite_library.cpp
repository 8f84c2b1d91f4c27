/*
 * Holds the art in force as raw pointers into an object that one shared owner keeps alive. Each
 * use() installs either an ArtLibrary or a loose pair of sprites and materials, and lookups read
 * whichever is set. Two counters tell caches when pointers they took from here have gone stale.
 */
#include "platform/render/sprite_library.h"

namespace hl {
namespace {

struct State {
    // Type-erased so one field can keep either an ArtLibrary or a LoosePart alive; the raw
    // pointers below point into it.
    std::shared_ptr<const void> owner;
    const Sprites* sprites = nullptr;
    const ArtLibrary* art = nullptr;  // paints materials as they are asked for
    const std::map<std::string, Image, std::less<>>* materials = nullptr;  // loose parts
    uint64_t version = 1;
    uint64_t spritesVersion = 1;  // only use() moves it: a scene load leaves the atlas pages as they are
};

State& state() {
    static State s;
    return s;
}

struct LoosePart {
    std::shared_ptr<const Sprites> sprites;
    std::map<std::string, Image, std::less<>> materials;
};

}  // namespace

void SpriteLibrary::use(std::shared_ptr<const ArtLibrary> art) {
    State& s = state();
    s.sprites = art ? &art->sprites() : nullptr;
    s.art = art.get();
    s.materials = nullptr;
    // Moved last because the lines above still read `art`.
    s.owner = std::move(art);
    ++s.version;
    ++s.spritesVersion;
}

void SpriteLibrary::use(std::shared_ptr<const Sprites> sprites,
                        std::map<std::string, Image, std::less<>> materials) {
    // On the heap the map keeps its address, so the pointer to it stays valid when `part` is moved
    // into the owner.
    auto part = std::make_shared<LoosePart>(LoosePart{std::move(sprites), std::move(materials)});
    State& s = state();
    s.sprites = part->sprites.get();
    s.art = nullptr;
    s.materials = &part->materials;
    s.owner = std::move(part);
    ++s.version;
    ++s.spritesVersion;
}

const Sprites& SpriteLibrary::current() {
    State& s = state();
    if (!s.sprites) {
        std::vector<ParseError> ignored;
        // Goes through use(), so with nothing handed over yet version() rises from 1 to 2.
        use(std::make_shared<const Sprites>(SpriteAtlasBuilder().build(ignored)));
    }
    return *s.sprites;
}

const Image* SpriteLibrary::material(std::string_view name) {
    const State& s = state();
    if (s.art) return s.art->material(name);
    if (!s.materials) return nullptr;
    auto it = s.materials->find(name);
    return it == s.materials->end() ? nullptr : &it->second;
}

void SpriteLibrary::paintAhead(std::vector<std::string> names) {
    if (const ArtLibrary* art = state().art) art->paintAhead(std::move(names));
}

void SpriteLibrary::dropUnusedMaterials() {
    State& s = state();
    if (s.art && s.art->dropUnusedMaterials()) ++s.version;  // renderers and textures let go of their pointers
}

uint64_t SpriteLibrary::version() {
    return state().version;
}

uint64_t SpriteLibrary::spritesVersion() {
    return state().spritesVersion;
}

}  // namespace hl
