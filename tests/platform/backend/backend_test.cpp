// The headless backend, the main loop, app events, and the pieces of the window backend that need no window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/log.h"
#include "frame/world.h"
#include "platform/art/png_io.h"
#include "platform/backend/frame_pacer.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/renderer_choice.h"
#include "platform/backend/sdl_events.h"
#include "platform/backend/window_settings.h"
#include "platform/render/render_system.h"

namespace hl {
namespace {

// Gives each test an empty folder named after it, so cases run side by side do not delete one
// another's files. The captured log is cleared too, so a search in it finds only lines from the
// current test.
class BackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        dir = std::filesystem::temp_directory_path() /
              ("hl_backend_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that died before TearDown may have left files here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(BackendTest, RunAdvancesTheWorldBySixtiethsAndStopsOnQuit) {
    World world;
    HeadlessBackend backend;
    // The world starts bare and the test attaches nothing, so the link and the render system
    // checked below come from run itself. Sixty steps of 1/60 s add up to one second, within float
    // rounding.
    EXPECT_EQ(run(world, backend, 60), 60);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-4);
    EXPECT_EQ(world.subsystem<BackendLink>()->backend(), &backend);
    ASSERT_NE(world.subsystem<RenderSystem>(), nullptr);
    EXPECT_EQ(world.subsystem<RenderSystem>()->outputSize(), (PixelSize{1280, 720}));
    PlatformEvent quit;
    quit.type = PlatformEventType::Quit;
    backend.queue(quit);
    // The queued quit is seen before the first frame is counted, hence 0 rather than 1.
    EXPECT_EQ(run(world, backend, 10), 0);
    EXPECT_TRUE(backend.quitRequested());
}

TEST_F(BackendTest, AppEventsReachListenersOnceAndSetTheState) {
    HeadlessBackend backend;
    std::vector<PlatformEventType> heard;
    backend.onAppEvent([&](const PlatformEvent& e) { heard.push_back(e.type); });
    using T = PlatformEventType;
    // Seven events go in. The second FocusLost and the second EnteredForeground change no state
    // and vanish, which leaves five in events(); KeyDown is among those but is no app event, so
    // listeners hear four.
    for (T t : {T::FocusLost, T::FocusLost, T::KeyDown, T::EnteredBackground, T::EnteredForeground,
                T::EnteredForeground, T::FocusGained}) {
        PlatformEvent e;
        e.type = t;
        e.key = Key::Space;
        backend.queue(e);
    }
    backend.pollEvents();
    EXPECT_EQ(heard,
              (std::vector<T>{T::FocusLost, T::EnteredBackground, T::EnteredForeground, T::FocusGained}));
    ASSERT_EQ(backend.events().size(), 5u);  // the repeats are dropped, the key press kept in order
    EXPECT_EQ(backend.events()[1].type, T::KeyDown);
    EXPECT_TRUE(backend.focused());
    backend.pollEvents();
    EXPECT_TRUE(backend.events().empty()) << "each poll replaces the last frame's events";
}

TEST_F(BackendTest, HeadlessOffscreenDrawsEveryFrameAndTakesScreenshots) {
    // Both are held by pointer so the test can destroy the backend while the world lives on.
    auto world = std::make_unique<World>();
    auto backend = std::make_unique<HeadlessBackend>(HeadlessOptions{{320, 180}, true});
    ASSERT_NE(backend->renderer(), nullptr);
    GameObject& camGo = world->createObject("cam");
    camGo.transform().setPosition({0, 1.6f});
    camGo.addComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    run(*world, *backend, 2);
    EXPECT_EQ(world->subsystem<RenderSystem>()->lastFrame().cameras, 1);
    const std::string path = (dir / "shot.png").string();
    std::string err;
    ASSERT_TRUE(saveScreenshot(*world, path, &err)) << err;
    Image img;
    ASSERT_TRUE(readPng(path, img, &err)) << err;
    EXPECT_EQ(img.width(), 320);
    // Nothing but the camera's background is drawn, so the centre pixel must be pure green.
    EXPECT_EQ(img.at(160, 90), (Rgba{0, 255, 0, 255}));
    EXPECT_FALSE(saveScreenshot(*world, (dir / "no/such/dir/x.png").string(), &err));
    EXPECT_NE(err.find("x.png"), std::string::npos) << err;
    // Either may go first without touching freed SDL objects.
    backend.reset();
    // The renderer went with the backend, so this frame has to get by without it.
    world->frame(1 / 60.0f);
    world.reset();
    World w2;
    {
        // The backend ends with the block after one drawn frame, while w2 outlives it and must
        // still run another.
        HeadlessBackend b2({{64, 64}, true});
        run(w2, b2, 1);
    }
    w2.frame(1 / 60.0f);
}

TEST_F(BackendTest, WindowSettingsRoundTripAndSurviveDamage) {
    const std::string folder = (dir / "save").string();
    EXPECT_EQ(loadWindowSettings(folder), WindowSettings{}) << "no file: defaults";
    ASSERT_TRUE(saveWindowSettings(folder, {1600, 900, true}));
    EXPECT_EQ(loadWindowSettings(folder), (WindowSettings{1600, 900, true}));
    // Numbers out of range are clamped without a log line, but a line that cannot be read discards
    // the whole file: "width 800" followed by "height abc" gives the default width as well. Blank
    // lines are skipped, and a missing height keeps its default of 720.
    struct Case {
        const char* text;
        WindowSettings expect;
        bool error;
    } cases[] = {
        {"width 10\nheight 99999999\n", {kMinWindowWidth, kMaxWindowSide, false}, false},
        {"width 800\nheight abc\n", {}, true},
        {"colour 3\n", {}, true},
        {"width 800 900\n", {}, true},
        {"\n\nwidth 800\n", {800, 720, false}, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or an error logged by an earlier one would satisfy the check
        // below.
        Log::clearCaptured();
        std::ofstream(windowSettingsPath(folder)) << c.text;
        EXPECT_EQ(loadWindowSettings(folder), c.expect) << c.text;
        EXPECT_EQ(Log::contains("window.cfg:"), c.error) << c.text;
    }
}

TEST_F(BackendTest, PacerReleasesFramesOnePeriodApart) {
    // The caller passes in the time and gets back the seconds to wait, so no real clock is
    // involved. At 50 frames a second the period is 0.02 s, counted from the last release and not
    // from the call: after the release at 10.02 the next is due at 10.04, so a call at 10.030
    // waits 0.010. A rate of 0 means no wait.
    FramePacer p;
    EXPECT_EQ(p.waitFor(10.0, 0), 0);
    EXPECT_EQ(p.waitFor(10.0, 50), 0);                // first frame: the schedule starts now
    EXPECT_NEAR(p.waitFor(10.005, 50), 0.015, 1e-9);  // released at 10.02
    EXPECT_NEAR(p.waitFor(10.030, 50), 0.010, 1e-9);  // a slow frame waits less: released at 10.04
    EXPECT_NEAR(p.waitFor(10.045, 50), 0.015, 1e-9);  // released at 10.06
    EXPECT_EQ(p.waitFor(10.5, 50), 0);                // far behind: no catching up...
    EXPECT_NEAR(p.waitFor(10.51, 50), 0.01, 1e-9);    // ...a new schedule from 10.5
}

TEST_F(BackendTest, RendererChoiceAndSoftwareRasteriserDetection) {
    RendererChoice c{};
    EXPECT_TRUE(parseRendererChoice("software", c));
    EXPECT_EQ(c, RendererChoice::Software);
    EXPECT_TRUE(parseRendererChoice("gpu", c));
    EXPECT_FALSE(parseRendererChoice("GPU ", c));
    for (const char* s : {"llvmpipe (LLVM 15.0.6, 256 bits)", "Gallium 0.4 on softpipe",
                          "Software Rasterizer", "GDI Generic"})
        EXPECT_TRUE(isSoftwareRasteriser(s)) << s;
    // One hardware name here contains "LLVM", so that word alone must not mark a software
    // rasteriser; an empty name does not count as one either.
    for (const char* s : {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                          "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", ""})
        EXPECT_FALSE(isSoftwareRasteriser(s)) << s;
}

// Feeds hand-filled SDL events straight to translateEvent, so no window or device is needed. An
// empty result means the event is to be ignored.
TEST_F(BackendTest, SdlEventsBecomePlainEvents) {
    const PixelSize window{640, 360}, output{1280, 720};  // a high-density display
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_Z;
    auto ev = translateEvent(e, window, output);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, PlatformEventType::KeyDown);
    EXPECT_EQ(ev->key, Key::Z);
    e.key.keysym.scancode = SDL_SCANCODE_KP_ENTER;
    // The keypad's Enter is reported as the same key as the main one.
    EXPECT_EQ(translateEvent(e, window, output)->key, Key::Enter);
    e.key.keysym.scancode = SDL_SCANCODE_CAPSLOCK;
    EXPECT_FALSE(translateEvent(e, window, output)) << "keys the game has no name for are left out";

    // SDL_Event is a union, so it is zeroed before each new kind of event; otherwise bytes of the
    // previous one would be read as fields of the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 320;
    e.button.y = 90;
    ev = translateEvent(e, window, output);
    ASSERT_TRUE(ev);
    // Mouse positions arrive in window units: 320/640 = 0.5 and 90/360 = 0.25. The pixels are
    // those fractions of the output size, 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(ev->position, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(ev->pixels, (Vec2{640, 180}));
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translateEvent(e, window, output)) << "a touch's mouse echo is not a second press";

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // Finger positions are already fractions of the window, so they are only scaled by the output:
    // 0.25 * 1280 = 320 and 1.0 * 720 = 720.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 1.0f;
    ev = translateEvent(e, window, output);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->type, PlatformEventType::FingerDown);
    EXPECT_EQ(ev->finger, 7);
    EXPECT_EQ(ev->pixels, (Vec2{320, 720}));

    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    ev = translateEvent(e, window, output);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->padButton, PadButton::Start);
    EXPECT_EQ(ev->device, 3);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The axis range is lopsided, -32768 to 32767. Dividing by 32767 alone would give slightly
    // less than -1, yet the result must be exactly -1.
    e.caxis.value = -32768;
    EXPECT_EQ(translateEvent(e, window, output)->axisValue, -1.0f);

    // Minimising and restoring a desktop window count as going to the background and coming back,
    // so listeners need only one pair of events for desktop and mobile.
    struct WinCase {
        Uint8 sdl;
        PlatformEventType type;
    } wins[] = {{SDL_WINDOWEVENT_FOCUS_LOST, PlatformEventType::FocusLost},
                {SDL_WINDOWEVENT_FOCUS_GAINED, PlatformEventType::FocusGained},
                {SDL_WINDOWEVENT_MINIMIZED, PlatformEventType::EnteredBackground},
                {SDL_WINDOWEVENT_RESTORED, PlatformEventType::EnteredForeground},
                {SDL_WINDOWEVENT_SIZE_CHANGED, PlatformEventType::WindowResized}};
    for (const WinCase& w : wins) {
        e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w.sdl;
        ev = translateEvent(e, window, output);
        ASSERT_TRUE(ev) << int(w.sdl);
        EXPECT_EQ(ev->type, w.type) << int(w.sdl);
    }
    e = {};
    // Mobile systems send this as an event type of its own, not as a window event, yet it must
    // give the same plain event as minimising.
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(translateEvent(e, window, output)->type, PlatformEventType::EnteredBackground);
}

}  // namespace
}  // namespace hl
