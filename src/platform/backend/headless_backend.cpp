/*
 * Serves as a backend without a window: it draws into a memory surface when asked to, and
 * otherwise only reports a size.
 */
#include "platform/backend/headless_backend.h"

#include <string>

#include "frame/log.h"
#include "platform/render/render_system.h"

namespace hl {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
    if (options_.size.w <= 0 || options_.size.h <= 0) options_.size = {1280, 720};
    if (!options_.offscreen) return;
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, options_.size.w, options_.size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into surface_, which therefore has to outlive it.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        Log::error(std::string("headless: cannot draw offscreen (") + SDL_GetError() +
                   "); running without drawing");
}

HeadlessBackend::~HeadlessBackend() {
    // Detaching needs renderer_ intact, as it is compared with the RenderSystem's target.
    detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::finishFrame(const World&) {
    // SDL batches draw calls; flushing puts them into the surface, ready to be read.
    if (renderer_) SDL_RenderFlush(renderer_);
}

}  // namespace hl
