#include "platform/render/render_system.h"

#include "frame/log.h"
#include "platform/art/png_io.h"
#include "platform/render/sprite_drawer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/visibility.h"

namespace hl {

RenderSystem::RenderSystem(PixelSize viewSize) : viewSize_(viewSize) {
    // Pixel art: every texture made from now on samples nearest pixels (textures also set it themselves).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setTarget(SDL_Renderer* renderer) {
    if (renderer != target_) textures_.clear();
    target_ = renderer;
}

PixelSize RenderSystem::outputSize() const {
    if (target_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(target_, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
    }
    return viewSize_;
}

namespace {
RenderSystem::Overlay s_overlay = nullptr;
}

void RenderSystem::sceneUnloaded(World&) {
    SpriteLibrary::dropUnusedMaterials();
}

void RenderSystem::afterFrame(World& world) {
    const std::vector<Camera*> cameras = Camera::active(world);
    const float dt = world.time().deltaTime;
    for (Camera* c : cameras) c->measureVelocity(dt);
    Visibility::update(world, cameras);
    if (target_) {
        stats_ = draw(world, target_, textures_, outputSize());
        textures_.endFrame();
    }
}

RenderSystem::FrameStats RenderSystem::draw(World& world, SDL_Renderer* renderer, TextureCache& textures,
                                            PixelSize output) {
    FrameStats st;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (Camera* c : Camera::active(world)) {
        const CameraView view = c->viewFor(output);
        collectDrawList(world, *c, view.world, items_);
        st.cameras++;
        st.drawn += int(items_.size());
        st.calls += drawCamera(renderer, textures, *c, view, items_);
    }
    if (s_overlay) st.calls += s_overlay(world, renderer, textures, output);
    return st;
}

void RenderSystem::setOverlay(Overlay overlay) { s_overlay = overlay; }

Image renderToImage(World& world, PixelSize size) {
    if (size.w <= 0 || size.h <= 0) size = outputSizeOf(world);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::error(std::string("cannot make an offscreen picture to draw into: ") + SDL_GetError());
        return {};
    }
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
    if (!sw) {
        Log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return {};
    }
    Image out;
    {
        TextureCache textures;
        RenderSystem* rs = world.subsystem<RenderSystem>();
        RenderSystem scratch(size);
        (rs ? *rs : scratch).draw(world, sw, textures, size);
        SDL_RenderFlush(sw);
        out = Image(size.w, size.h);
        SDL_ConvertPixels(size.w, size.h, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels().data(), size.w * 4);
        textures.clear();  // before the renderer goes
    }
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(surface);
    return out;
}

bool saveScreenshot(World& world, const std::string& path, std::string* error) {
    Image img = renderToImage(world);
    if (img.empty()) {
        if (error) *error = "screenshot " + path + ": nothing could be drawn";
        return false;
    }
    std::string why;
    if (!writePng(path, img, &why)) {
        if (error) *error = "screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace hl
