#include "platform/backend/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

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
    SDL_Window* w = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string out;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) out = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return out;
}

}  // namespace hl
