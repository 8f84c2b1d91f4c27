#pragma once
// Which SDL renderer a window draws with (`--renderer auto|gpu|software`).
//
// auto: SDL's accelerated renderer on a real GPU. When the OpenGL driver is itself a software rasteriser
// (llvmpipe, softpipe: machines without a GPU, Xvfb), going through it costs far more CPU and memory than
// SDL's own software renderer, so auto picks that one, with SDL_FRAMEBUFFER_ACCELERATION "0".

#include <memory>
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

/// The same probe run in a child process started early. Loading the OpenGL driver to ask it its name costs
/// a machine without a GPU about 55 MB of resident memory (Mesa's rasteriser and LLVM stay mapped) and
/// 0.2 s of waiting on the display; in a child the memory is the child's and is given back when it exits,
/// and the wait overlaps the game's own loading.
class OpenGLProbe {
  public:
    /// Starts the child. Call while the process has a single thread and before SDL's video is started:
    /// the child begins as a copy of this process and opens a display of its own. When no child can be
    /// started, result() probes in this process.
    static std::unique_ptr<OpenGLProbe> start();
    ~OpenGLProbe();
    OpenGLProbe(const OpenGLProbe&) = delete;
    OpenGLProbe& operator=(const OpenGLProbe&) = delete;

    /// The child's answer, as probeOpenGLRenderer() gives it (waits for the child the first time).
    std::string result();

  private:
    OpenGLProbe() = default;
    int pid_ = -1;
    int pipe_ = -1;
    bool done_ = false;
    std::string answer_;
};

}  // namespace hl
