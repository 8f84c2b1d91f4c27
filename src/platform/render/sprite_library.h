#pragma once
// The art every renderer and animator of the process draws from: the sprite and clip library, and the named
// material pictures (the painted backgrounds). The game hands over its ArtLibrary once at start-up; tests and
// tools hand over small generated ones. Sprite lookups go through Sprites, so an unknown name logs one error
// and shows the magenta "missing" sprite.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/art/sprites.h"

namespace hl {

class SpriteLibrary {
  public:
    /// Makes the game's art the art of the process. Renderers and animators pick it up on their next frame;
    /// textures made from the previous art are dropped.
    static void use(std::shared_ptr<const ArtLibrary> art);
    /// The same with loose parts (tests, tools).
    static void use(std::shared_ptr<const Sprites> sprites,
                    std::map<std::string, Image, std::less<>> materials = {});
    /// The sprites in use; an empty library (only the "missing" sprite) until some are handed over.
    static const Sprites& current();
    /// The material picture of that name (the game's are painted on first use), or nullptr.
    static const Image* material(std::string_view name);
    /// The game's art paints these materials on a thread of its own (ArtLibrary::paintAhead); loose parts
    /// have theirs already.
    static void paintAhead(std::vector<std::string> names);
    /// At a scene load: the game's art lets go of the materials the scene before did not show.
    static void dropUnusedMaterials();
    /// Grows with every use(): caches compare it to know their pointers into the art are stale.
    static uint64_t version();
    /// Grows only when the sprites change (use()), not when materials are let go: the atlas pages' textures
    /// outlive a scene load.
    static uint64_t spritesVersion();
};

}  // namespace hl
