/*
 * Asks the OpenGL driver for its name and recognises software rasterisers by it. OpenGLProbe has a
 * forked child do the asking: start() opens a pipe and forks, the child writes the name and exits,
 * and result() reads to the end of the pipe, reaps the child and keeps the answer. Without a
 * child, result() asks in this process instead.
 */
#include "platform/backend/renderer_choice.h"

#include <SDL.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace hl {

bool parseRendererChoice(std::string_view t, RendererChoice& out) {
    if (t == "auto") return out = RendererChoice::Auto, true;
    if (t == "gpu") return out = RendererChoice::Gpu, true;
    if (t == "software") return out = RendererChoice::Software, true;
    return false;
}

std::string_view rendererChoiceName(RendererChoice c) {
    switch (c) {
        case RendererChoice::Auto:
            return "auto";
        case RendererChoice::Gpu:
            return "gpu";
        case RendererChoice::Software:
            return "software";
    }
    return "auto";
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string s(glRenderer);
    // The names below are lower case, so "SwiftShader" matches only after this. The unsigned char
    // matters because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name :
         {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "gdi generic"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

std::string probeOpenGLRenderer() {
    // Drivers without a display have no GPU to find; probing them only loads and unloads GL libraries.
    if (const char* driver = SDL_GetCurrentVideoDriver())
        if (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen") return {};
    // A GL context needs a window, so a tiny hidden one is made for the question.
    SDL_Window* w = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string out;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Looking the function up at run time spares linking to a GL library. The string belongs
        // to the driver, so it is copied before the context is deleted.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) out = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return out;
}

std::unique_ptr<OpenGLProbe> OpenGLProbe::start() {
    std::unique_ptr<OpenGLProbe> probe(new OpenGLProbe);
#ifdef __EMSCRIPTEN__
    // A page starts no processes, and its window backend asks no probe: the browser gives WebGL.
    return probe;
#endif
    int fds[2];
    // pid_ is still -1 here, which sends result() to the probe in this process.
    if (::pipe(fds) != 0) return probe;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string gl;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) gl = probeOpenGLRenderer();
        // write may take only part of the string, so the loop goes on from where it stopped.
        for (size_t at = 0; at < gl.size();) {
            const ssize_t n = ::write(fds[1], gl.data() + at, gl.size() - at);
            if (n <= 0) break;
            at += size_t(n);
        }
        // Straight out: the parent's exit handlers and buffered output are the parent's, not this copy's.
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end has to be closed by now: read reports the end only once no process
    // holds one open.
    if (pid < 0) {
        ::close(fds[0]);
        return probe;
    }
    probe->pid_ = pid;
    probe->pipe_ = fds[0];
    return probe;
}

std::string OpenGLProbe::result() {
    // Later calls get the stored answer, even an empty one, without probing again.
    if (done_) return answer_;
    done_ = true;
    if (pid_ < 0) return answer_ = probeOpenGLRenderer();
    char buffer[256];
    for (;;) {
        // Blocks until the child writes or exits; 0 means that its end of the pipe has closed.
        const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
        if (n > 0) {
            answer_.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::close(pipe_);
    pipe_ = -1;
    int status = 0;
    // Collects the child so that it does not stay as a zombie, trying again when a signal
    // interrupts the wait.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return answer_;
}

OpenGLProbe::~OpenGLProbe() {
    if (pipe_ >= 0) ::close(pipe_);
    // Still set only when result() never collected the child.
    if (pid_ > 0) {
        // Not asked for after all (the window was never made): no child is left behind.
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace hl
