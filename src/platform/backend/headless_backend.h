#pragma once
// No window and no audio device: frames of exactly 1/60 s, events only from queue(). With `offscreen`, every
// frame is drawn by SDL's software renderer onto a picture in memory (what screenshots and the rendering
// benchmark use); without it only the visibility pass runs, at the given output size.

#include "platform/backend/backend.h"

namespace hl {

struct HeadlessOptions {
    PixelSize size{1280, 720};
    bool offscreen = false;
};

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend() override;

    bool isHeadless() const override { return true; }
    void pollEvents() override { beginEvents(); }
    float nextFrameDelta() override { return 1.0f / 60.0f; }
    void finishFrame(const World&) override;
    SDL_Renderer* renderer() const override { return renderer_; }
    SDL_Surface* rendererSurface() const override { return renderer_ ? surface_ : nullptr; }
    PixelSize outputSize() const override { return options_.size; }
    /// Another screen size from the next attach on (tests of layouts at phone sizes); not for offscreen
    /// drawing, whose surface keeps the size it was made with.
    void setOutputSize(PixelSize size) { options_.size = size; }

  private:
    HeadlessOptions options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace hl
