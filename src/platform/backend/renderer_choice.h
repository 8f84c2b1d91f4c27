#pragma once
// Which SDL renderer a window draws with (`--renderer auto|gpu|software`).
//
// auto: SDL's accelerated renderer on a real GPU. When the OpenGL driver is itself a software rasteriser
// (llvmpipe, softpipe: machines without a GPU, Xvfb), going through it costs far more CPU and memory than
// SDL's own software renderer, so auto picks that one, with SDL_FRAMEBUFFER_ACCELERATION "0".

#include <string>
#include <string_view>

namespace hl {

enum class RendererChoice { Auto, Gpu, Software };

/// "auto", "gpu" or "software"; false for anything else.
bool parseRendererChoice(std::string_view text, RendererChoice& out);
std::string_view rendererChoiceName(RendererChoice c);

/// True for an OpenGL renderer string of a software rasteriser ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
bool isSoftwareRasteriser(std::string_view glRenderer);

/// The GL_RENDERER string of the machine's OpenGL driver, from a hidden probe window; "" when OpenGL is not
/// available at all. Needs SDL's video subsystem.
std::string probeOpenGLRenderer();

}  // namespace hl
