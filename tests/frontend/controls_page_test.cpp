// The options' controls page, used as a player uses it (clicks, key presses, pad buttons and mouse drags
// through the backend): a chosen slot takes the next key and the game uses it at once, a key bound elsewhere
// moves, Escape cancels, Delete clears, RESET brings the game's keys back; the touch-layout editor moves,
// sizes and fades the controls, mirrors them for the left hand, keeps them off the pause button and saves
// every change in the record.

#include "frame/transform.h"
#include "front_end_fixture.h"
#include "frontend/menu_layout.h"
#include "frontend/touch_handle.h"
#include "game/control_settings.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_sprite.h"

namespace hl::test {
namespace {

class ControlsPageTest : public FrontEndTest {
  protected:
    ControlsPageTest() {
        user.Init();
        user.SetFirstRun();
        open("gamemenuscene");
        backend.attach(*world);
        tap("OptionsBtn");
        seconds(0.6f);
        tap("ControlsBtn");
        seconds(0.6f);
    }
    void frame() {
        backend.pollEvents();
        world->frame(1 / 60.0f);
    }
    void pad(PadButton b) {
        for (PlatformEventType type :
             {PlatformEventType::ControllerButtonDown, PlatformEventType::ControllerButtonUp}) {
            PlatformEvent e;
            e.type = type;
            e.padButton = b;
            backend.queue(e);
            frame();
        }
    }
    std::string caption(const std::string& slot) {
        auto* b = get<Button>(slot);
        Label* lb = b ? widgets::CaptionOf(*b) : nullptr;
        return lb ? lb->getText() : "<no slot " + slot + ">";
    }
    std::string saved(const std::string& key) {
        return KeyValueStore::shared().GetString("ArcadeLocal" + key, "<none>");
    }
    /// Where an object stands, in output pixels.
    Vec2 pixelsOf(const std::string& name) {
        const Vec3 p = find(name)->transform().position();
        return UICanvas::worldToScreen(*world, {p.x, p.y});
    }
    Vec2 canvasOf(const std::string& name) {
        const Vec3 p = find(name)->transform().position();
        return UICanvas::worldToCanvas(*world, {p.x, p.y});
    }
    /// A mouse drag from `from` by `by` output pixels, in eight steps.
    void drag(Vec2 from, Vec2 by) {
        auto send = [&](PlatformEventType type, Vec2 at) {
            PlatformEvent e;
            e.type = type;
            e.pixels = at;
            backend.queue(e);
            frame();
        };
        send(PlatformEventType::MouseDown, from);
        for (int i = 1; i <= 8; ++i) send(PlatformEventType::MouseMove, from + by * (float(i) / 8));
        send(PlatformEventType::MouseUp, from + by);
    }
    TouchLayout savedLayout() { return ControlSettings().loadLayout(); }
    const KeyBindings& inUse() { return world->subsystem<InputSystem>()->bindings(); }
};

TEST_F(ControlsPageTest, AChosenSlotTakesTheNextKeyAndTheGameUsesItAtOnce) {
    EXPECT_EQ(caption("RightKey1"), "RIGHT");
    EXPECT_EQ(caption("JumpPad1"), "A");
    tap("RightKey1");
    EXPECT_EQ(caption("RightKey1"), "...");
    EXPECT_NE(text("NoteLb").find("PRESS A KEY FOR RIGHT"), std::string::npos) << text("NoteLb");
    key(Key::K);
    EXPECT_EQ(caption("RightKey1"), "K");
    EXPECT_EQ(saved("KeysRight"), "K D");
    EXPECT_EQ(inUse().actionForKey(Key::K), BoundAction::Right);
    EXPECT_FALSE(inUse().actionForKey(Key::Right)) << "the key it replaced is free";

    // A key bound elsewhere moves, so no key drives two actions.
    tap("JumpKey2");
    key(Key::A);
    EXPECT_EQ(caption("JumpKey2"), "A");
    EXPECT_EQ(caption("LeftKey2"), "-");
    EXPECT_EQ(saved("KeysLeft"), "LEFT");
    EXPECT_EQ(saved("KeysJump"), "SPACE A W UP");

    // A pad slot takes a pad button; a key there is refused and the slot goes on waiting.
    tap("PausePad2");
    key(Key::J);
    EXPECT_EQ(caption("PausePad2"), "...");
    EXPECT_NE(text("NoteLb").find("THIS SLOT TAKES A PAD BUTTON"), std::string::npos) << text("NoteLb");
    pad(PadButton::Y);
    EXPECT_EQ(saved("PadPause"), "START Y");
    EXPECT_EQ(inUse().actionForPad(PadButton::Y), BoundAction::Pause);
    EXPECT_FALSE(inUse().actionForKey(Key::J));
}

TEST_F(ControlsPageTest, EscapeAndPadBCancelDeleteClearsAndResetBringsTheGamesKeysBack) {
    const KeyBindings before = inUse();
    tap("LeftKey1");
    key(Key::Escape);
    EXPECT_EQ(caption("LeftKey1"), "LEFT");
    EXPECT_EQ(inUse(), before);
    EXPECT_EQ(saved("KeysLeft"), "<none>") << "nothing changed, nothing written";
    tap("JumpPad1");
    pad(PadButton::B);
    EXPECT_EQ(caption("JumpPad1"), "A");
    EXPECT_NEAR(find("ControlsPanel")->transform().position().y, 0, 1e-3f) << "cancelling stays on the page";

    tap("JumpKey1");
    key(Key::Delete);
    EXPECT_EQ(caption("JumpKey1"), "-");
    EXPECT_EQ(saved("KeysJump"), "Z W UP");
    tap("PauseKey1");
    tap("ClearBtn");
    EXPECT_EQ(saved("KeysPause"), "");
    EXPECT_FALSE(inUse().actionForKey(Key::P));

    tap("ResetBtn");
    EXPECT_EQ(inUse(), KeyBindings::defaults());
    EXPECT_EQ(ControlSettings().loadBindings(), KeyBindings::defaults());
    EXPECT_EQ(caption("JumpKey1"), "SPACE");

    // Escape, when nothing waits, goes back to the options.
    key(Key::Escape);
    seconds(0.6f);
    EXPECT_NEAR(find("OptionUI")->transform().position().y, -0.1f * kMenuUnit, 1e-3f);
}

TEST_F(ControlsPageTest, TheEditorMovesSizesAndFadesTheControlsAndSavesThem) {
    tap("LayoutBtn");
    ASSERT_TRUE(find("TouchLayoutUI"));
    EXPECT_NEAR(canvasOf("JumpHandle").x, 1150, 0.01f);

    // Dragged by the point where it was picked up, 300 pixels left and 200 up (the screen's y runs down).
    const Vec2 grab = pixelsOf("JumpHandle") + Vec2{30, 20};
    drag(grab, {-300, -200});
    EXPECT_NEAR(canvasOf("JumpHandle").x, 850, 0.5f);
    EXPECT_NEAR(canvasOf("JumpHandle").y, 330, 0.5f);
    EXPECT_NEAR(savedLayout()[TouchControl::Jump].at.x, -430, 0.5f) << "kept from the nearer, right edge";
    EXPECT_NEAR(savedLayout()[TouchControl::Jump].at.y, 330, 0.5f);
    EXPECT_EQ(text("SizeLb"), "SIZE: JUMP");

    // Onto the pause button: it stops beside it.
    drag(pixelsOf("JumpHandle"), pixelsOf("PauseMarker") - pixelsOf("JumpHandle"));
    Bounds jump, pause;
    ASSERT_TRUE(get<TouchHandle>("JumpHandle")->hitRect(jump));
    const Vec3 p = find("PauseMarker")->transform().position();
    pause = {p.x - 0.65f, p.y - 0.65f, p.x + 0.65f, p.y + 0.65f};
    EXPECT_FALSE(jump.overlaps(pause));

    // The left arrow picked, sized and the controls faded, each by the pointer on its slider.
    tap("LeftHandle");
    EXPECT_EQ(text("SizeLb"), "SIZE: LEFT");
    tap("SizeSlider");  // the middle of the track: 1.1
    EXPECT_NEAR(savedLayout()[TouchControl::Left].size, 1.1f, 1e-4f);
    EXPECT_NEAR(find("LeftHandle")->transform().localScale().x, 1.1f, 1e-4f);
    tap("OpacitySlider");  // the middle: 0.6
    EXPECT_NEAR(savedLayout().opacity, 0.6f, 1e-4f);
    EXPECT_NEAR(get<UISprite>("RightHandle")->alpha(), 0.6f, 1e-4f);

    // Left-handed: the arrows go right, left still left of right; jump goes to the left side.
    tap("LeftHandedToggle");
    EXPECT_TRUE(savedLayout().leftHanded);
    EXPECT_GT(canvasOf("LeftHandle").x, 640);
    EXPECT_LT(canvasOf("LeftHandle").x, canvasOf("RightHandle").x);
    EXPECT_LT(canvasOf("JumpHandle").x, 640);

    tap("LayoutResetBtn");
    EXPECT_EQ(savedLayout(), TouchLayout::defaults());
    EXPECT_NEAR(canvasOf("JumpHandle").x, 1150, 0.01f);
    EXPECT_FALSE(get<Toggle>("LeftHandedToggle")->value);
    key(Key::Escape);  // DONE
    EXPECT_FALSE(find("TouchLayoutUI"));
    EXPECT_TRUE(find("ControlsPanel"));
}

TEST_F(ControlsPageTest, TwoFingersPinchAControlToItsSizeAndOneFingerCarriesItAgain) {
    tap("LayoutBtn");
    auto fingers = [&](PlatformEventType type, Vec2 a, Vec2 b) {
        int64_t id = 1;
        for (Vec2 at : {a, b}) {
            PlatformEvent e;
            e.type = type;
            e.finger = id++;
            e.pixels = at;
            backend.queue(e);
        }
        frame();
    };
    const Vec2 c = pixelsOf("LeftHandle");
    fingers(PlatformEventType::FingerDown, c - Vec2{30, 0}, c + Vec2{30, 0});
    fingers(PlatformEventType::FingerMove, c - Vec2{30, 0}, c + Vec2{30, 0});
    fingers(PlatformEventType::FingerMove, c - Vec2{15, 0}, c + Vec2{15, 0});  // half as far apart
    EXPECT_NEAR(find("LeftHandle")->transform().localScale().x, 0.6f, 1e-4f) << "held at the smallest size";
    fingers(PlatformEventType::FingerMove, c - Vec2{36, 0}, c + Vec2{36, 0});
    EXPECT_NEAR(find("LeftHandle")->transform().localScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(canvasOf("LeftHandle").x, 120, 0.01f) << "a pinch does not carry it";

    // One finger up: the other carries it from where it is, without a jump.
    PlatformEvent up;
    up.type = PlatformEventType::FingerUp;
    up.finger = 2;
    up.pixels = c + Vec2{36, 0};
    backend.queue(up);
    frame();
    for (float dx : {0.0f, 20.0f, 40.0f}) {
        PlatformEvent move;
        move.type = PlatformEventType::FingerMove;
        move.finger = 1;
        move.pixels = c - Vec2{36 - dx, 0};
        backend.queue(move);
        frame();
    }
    EXPECT_NEAR(canvasOf("LeftHandle").x, 160, 0.5f);
    up.finger = 1;
    up.pixels = c + Vec2{4, 0};
    backend.queue(up);
    frame();
    EXPECT_NEAR(savedLayout()[TouchControl::Left].size, 1.2f, 1e-4f);
    // The editor's panel, out of the way while the fingers were down, shows the new size.
    EXPECT_EQ(text("SizeLb"), "SIZE: LEFT");
    ASSERT_TRUE(get<Slider>("SizeSlider"));
    EXPECT_NEAR(get<Slider>("SizeSlider")->value, 0.6f, 1e-4f);
}

TEST_F(ControlsPageTest, WithSoundOffTheControlsButtonAndThePageClickSilently) {
    user.SetSound(0);
    open("gamemenuscene");
    tap("OptionsBtn");
    seconds(0.6f);
    EXPECT_FALSE(find("ControlsBtn")->getComponent<UIPlaySound>()->enabled());
    tap("ControlsBtn");
    for (const char* b : {"JumpKey1", "ResetBtn", "BackBtn"})
        EXPECT_FALSE(find(b)->getComponent<UIPlaySound>()->enabled()) << b;
}

}  // namespace
}  // namespace hl::test
