// The window backend on whatever video driver the environment names (the dummy driver under ctest; run the
// binary with SDL_VIDEODRIVER=x11 under Xvfb to try a real window).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>

#include <unistd.h>

#include "frame/log.h"
#include "frame/world.h"
#include "platform/backend/window_backend.h"
#include "platform/render/render_system.h"

namespace hl {
namespace {

class WindowBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        // One folder per process: ctest runs the cases of this fixture side by side.
        dir = (std::filesystem::temp_directory_path() /
               ("hl_window_backend_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

void push(Uint32 type, auto fill) {
    SDL_Event e{};
    e.type = type;
    fill(e);
    SDL_PushEvent(&e);
}

TEST_F(WindowBackendTest, OpensDrawsTogglesFullscreenAndRemembersItsSize) {
    {
        WindowBackend backend({.title = "test", .saveFolder = dir, .renderer = RendererChoice::Software, .probe = {}});
        ASSERT_TRUE(backend.ok()) << "no window could be opened";
        EXPECT_EQ(backend.rendererDescription(), "software (asked for)");
        World world;
        GameObject& cam = world.createObject("cam");
        cam.addComponent<Camera>();
        backend.attach(world);
        world.time().targetFrameRate = 1000;
        EXPECT_EQ(run(world, backend, 3), 3);
        EXPECT_EQ(world.subsystem<RenderSystem>()->lastFrame().cameras, 1);

        push(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_F11; });
        push(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_SPACE; });
        push(SDL_WINDOWEVENT, [&](SDL_Event& e) {
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            e.window.windowID = SDL_GetWindowID(backend.window());
        });
        backend.pollEvents();
        EXPECT_TRUE(backend.isFullscreen());
        EXPECT_FALSE(backend.focused());
        bool sawSpace = false, sawF11 = false;
        for (const PlatformEvent& e : backend.events()) {
            sawSpace |= e.type == PlatformEventType::KeyDown && e.key == Key::Space;
            sawF11 |= e.key == Key::F11;
        }
        EXPECT_TRUE(sawSpace);
        EXPECT_FALSE(sawF11) << "the fullscreen toggle is the backend's own";
        backend.setFullscreen(false);
        SDL_SetWindowSize(backend.window(), 800, 500);
        backend.pollEvents();
        EXPECT_EQ(backend.settings().width, 800);
        EXPECT_EQ(backend.settings().height, 500);
    }
    WindowBackend again({.saveFolder = dir, .renderer = RendererChoice::Software, .probe = {}});
    ASSERT_TRUE(again.ok());
    int w = 0, h = 0;
    SDL_GetWindowSize(again.window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 500);
    EXPECT_FALSE(again.isFullscreen());
}

TEST_F(WindowBackendTest, AutoFallsBackToSoftwareWithoutAGpu) {
    WindowBackend backend({.saveFolder = "", .renderer = RendererChoice::Auto, .probe = {}});
    ASSERT_TRUE(backend.ok());
    // Under ctest (dummy video driver) there is no OpenGL at all; under Xvfb it is llvmpipe.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend.renderer(), &info);
    if (backend.rendererDescription().rfind("software", 0) == 0) {
        EXPECT_STREQ(info.name, "software");
    }
    Log::line("window renderer: " + backend.rendererDescription());
}

TEST(OpenGLProbe, TheChildAnswersAsThisProcessWouldAndIsNeverLeftBehind) {
    // Started before this process's video, as the game starts it.
    auto probe = OpenGLProbe::start();
    auto unread = OpenGLProbe::start();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string here = probeOpenGLRenderer();
    EXPECT_EQ(probe->result(), here);
    EXPECT_EQ(probe->result(), here);  // asked again: the same answer, no second child
    unread.reset();
    probe.reset();
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace hl
