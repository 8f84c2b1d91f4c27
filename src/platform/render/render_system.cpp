#include "platform/render/render_system.h"

#include <algorithm>

#include "frame/log.h"
#include "platform/render/canvas_copy.h"
#include "platform/art/png_io.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/sprite_drawer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/visibility.h"

namespace hl {

RenderSystem::RenderSystem(PixelSize viewSize) : viewSize_(viewSize) {
    // Pixel art: every texture made from now on samples nearest pixels (textures also set it themselves).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setTarget(SDL_Renderer* renderer, SDL_Surface* pixels) {
    if (renderer != target_) textures_.clear();
    target_ = renderer;
    targetPixels_ = pixels;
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
        stats_ = draw(world, target_, textures_, outputSize(), targetPixels_);
        textures_.endFrame();
    }
}

namespace {
/// Fills the output outside `middle` with the draw colour.
void fillAround(SDL_Renderer* renderer, PixelSize output, const PixelRect& middle) {
    const int x0 = std::clamp(middle.x, 0, output.w), x1 = std::clamp(middle.x + middle.w, x0, output.w);
    const int y0 = std::clamp(middle.y, 0, output.h), y1 = std::clamp(middle.y + middle.h, y0, output.h);
    const SDL_Rect bars[4] = {{0, 0, output.w, y0},
                              {0, y1, output.w, output.h - y1},
                              {0, y0, x0, y1 - y0},
                              {x1, y0, output.w - x1, y1 - y0}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
}
}  // namespace

RenderSystem::FrameStats RenderSystem::draw(World& world, SDL_Renderer* renderer, TextureCache& textures,
                                            PixelSize output, SDL_Surface* pixels) {
    FrameStats st;
    SDL_Surface* direct = softwarePixelsOf(renderer, pixels);
    textures.setOutputPixels(direct);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const std::vector<Camera*> cameras = Camera::active(world);
    // When the first camera's canvas covers the middle of the output, only the bars around it are cleared:
    // clearing the whole of a large output costs more than drawing the world's canvas.
    const bool canvasFirst = !cameras.empty() && !cameras.front()->screenSpace &&
                             textures.canvas(renderer, pixelGridFor(*cameras.front(), output).canvas);
    if (!canvasFirst) SDL_RenderClear(renderer);
    for (Camera* c : cameras) {
        st.cameras++;
        if (!c->screenSpace) {
            const PixelGrid grid = pixelGridFor(*c, output);
            if (SDL_Texture* canvas = textures.canvas(renderer, grid.canvas)) {
                if (c == cameras.front()) fillAround(renderer, output, grid.onOutput);
                collectDrawList(world, *c, grid.view.world, items_);
                st.drawn += int(items_.size());
                SDL_SetRenderTarget(renderer, canvas);
                st.calls += drawCamera(renderer, textures, *c, grid.view, items_);
                st.calls++;
                if (copyCanvasWhole(renderer, canvas, direct, grid.onOutput, canvasPixels_)) continue;
                SDL_SetRenderTarget(renderer, nullptr);
                const SDL_Rect to{grid.onOutput.x, grid.onOutput.y, grid.onOutput.w, grid.onOutput.h};
                SDL_RenderCopy(renderer, canvas, nullptr, &to);
                continue;
            }
        }
        // The HUD is drawn at the output's own size (its canvas maps 1280x720 onto it, 1.5 pixels per unit at
        // 1080 lines), each art pixel rounded to a whole block. A world camera lands here only where the
        // renderer has no render targets, and is then drawn as before, scaled as it comes.
        CameraView view = c->viewFor(output);
        view.wholeArtPixels = c->screenSpace;
        collectDrawList(world, *c, view.world, items_);
        st.drawn += int(items_.size());
        st.calls += drawCamera(renderer, textures, *c, view, items_);
    }
    if (s_overlay) st.calls += s_overlay(world, renderer, textures, output);
    textures.setOutputPixels(nullptr);  // a window's surface is fetched again next frame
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
        (rs ? *rs : scratch).draw(world, sw, textures, size, surface);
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
