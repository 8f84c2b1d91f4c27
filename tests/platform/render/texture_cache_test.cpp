/*
 * Runs a texture cache against the sprite library it draws from, on a software renderer over a
 * plain surface, so no window is needed. The test takes textures for one atlas page and two
 * materials, makes the library drop a material so that its version changes, then asks the cache
 * again. The page must come back as the same texture, and both materials with the pixels of the
 * library's current pictures. The library is shared static state, installed first and emptied
 * last.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_cache.h"

namespace hl {
namespace {

/// The texture's pixels as the software renderer blits them, read back as RGBA.
Image ReadBack(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    void* pixels = nullptr;
    int pitch = 0;
    Image out(w, h);
    // SDL promises only writing through a lock; reading works here because the software renderer
    // hands out the texture's own pixels.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, pitch, SDL_PIXELFORMAT_RGBA32,
                      out.pixels().data(), w * 4);
    SDL_UnlockTexture(texture);
    return out;
}

TEST(TextureCache, ASceneLoadKeepsTheAtlasPagesAndRemakesTheMaterialsItLetGo) {
    Log::setEcho(false);
    SpriteLibrary::use(
        std::make_shared<const ArtLibrary>(ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner block ends the cache's life before SDL_DestroyRenderer, which frees the
        // renderer's remaining textures itself.
        TextureCache textures;
        SDL_Texture* page = textures.page(sdl, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ReadBack(page), SpriteLibrary::current().pages()[0]);
        textures.image(sdl, SpriteLibrary::material("world1_bgA"));
        textures.image(sdl, SpriteLibrary::material("world1_bgB"));
        // Two scene loads: the first keeps both (both were shown), the second lets go of the near layer.
        SpriteLibrary::dropUnusedMaterials();
        // Asking again marks this layer as used, so the next drop takes only world1_bgB.
        SpriteLibrary::material("world1_bgA");
        const uint64_t before = SpriteLibrary::version();
        SpriteLibrary::dropUnusedMaterials();
        ASSERT_NE(SpriteLibrary::version(), before);

        EXPECT_EQ(textures.page(sdl, 0), page);
        for (const char* name : {"world1_bgA", "world1_bgB"}) {
            SCOPED_TRACE(name);
            const Image* picture = SpriteLibrary::material(name);
            SDL_Texture* t = textures.image(sdl, picture);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(ReadBack(t), *picture);
            const bool opaque = std::all_of(picture->pixels().begin(), picture->pixels().end(),
                                            [](Rgba p) { return p.a == 255; });
            // The user data serves as a flag: set when every pixel has alpha 255, null as soon as
            // one is lower.
            EXPECT_EQ(SDL_GetTextureUserData(t) != nullptr, opaque);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    SpriteLibrary::use(std::shared_ptr<const ArtLibrary>{});
}

}  // namespace
}  // namespace hl
