/*
 * Drives an input system with hand-built platform events and compares what the UI controls report,
 * then checks the text form of input timelines. The fixture places named controls in a world.
 * Their callbacks append strings such as "jump:press" to one shared list, which a test empties
 * between checks, so both the events and their order are compared. Later tests parse timelines,
 * play one against the world's frame counter, and record live input back into the same text form.
 */
#include <gtest/gtest.h>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/input/holders.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_touch_area.h"

namespace hl::test {
namespace {

using Events = std::vector<std::string>;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        input = &InputSystem::install(world);
        ui = UISystem::of(world);
    }

    // The canvas point is converted to world coordinates because transforms work in those.
    // Controls need room between them: "left" at x 100 and "right" at x 250 are 150 apart, more
    // than the sprite width of 100.
    GameObject& at(const std::string& name, float x, float y) {
        GameObject& go = world.createObject(name);
        const Vec2 p = UICanvas::canvasToWorld(world, {x, y});
        go.transform().setPosition({p.x, p.y, 0});
        go.addComponent<UISprite>()->size = {100, 100};
        return go;
    }
    // The object name doubles as the control name, which ties the trigger to key and pad bindings.
    // The callbacks capture the name by value because they outlive this call. Since dragOut is
    // recorded too, an unexpected one makes an exact list comparison fail.
    EventTrigger& control(const std::string& name, float x, float y) {
        auto* t = at(name, x, y).addComponent<EventTrigger>();
        t->controlName = name;
        t->onPress.add([this, name] { events.push_back(name + ":press"); });
        t->onRelease.add([this, name] { events.push_back(name + ":release"); });
        t->onDragOut.add([this, name] { events.push_back(name + ":dragOut"); });
        return *t;
    }
    // Unlike control(), this sets no controlName. A test that wants a key to reach the button
    // directly sets one itself, and the recorded click still carries the object name.
    Button& button(const std::string& name, float x, float y) {
        auto* b = at(name, x, y).addComponent<Button>();
        b->onClick.add([this, name] { events.push_back(name + ":click"); });
        return *b;
    }

    static PlatformEvent key(Key k, bool down, bool repeat = false) {
        PlatformEvent e;
        e.type = down ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        e.key = k;
        e.repeat = repeat;
        return e;
    }
    // The default device 3 must match the device passed with ControllerRemoved in the loss test.
    static PlatformEvent pad(PadButton b, bool down, int device = 3) {
        PlatformEvent e;
        e.type = down ? PlatformEventType::ControllerButtonDown : PlatformEventType::ControllerButtonUp;
        e.padButton = b;
        e.device = device;
        return e;
    }
    static PlatformEvent finger(PlatformEventType t, int64_t id, float x, float y) {
        PlatformEvent e;
        e.type = t;
        e.finger = id;
        // With a height of 720, canvas y 100 becomes pixel y 620, while x passes through
        // unchanged.
        e.pixels = {x, 720 - y};  // canvas y up, pixels y down
        return e;
    }
    static PlatformEvent simple(PlatformEventType t, int device = 0) {
        PlatformEvent e;
        e.type = t;
        e.device = device;
        return e;
    }
    // Returns the list and leaves it empty, so the next check sees only what happened since this
    // one.
    Events take() { return std::exchange(events, {}); }

    Events events;  // before the world, which releases what is still held as it goes
    World world;
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
};

// Each input source has to produce one press and one release on its control, whichever device it
// comes from.
TEST_F(InputTest, KeysPadsAndTouchPressTheSameControls) {
    control("left", 100, 100);
    control("right", 250, 100);
    control("jump", 1150, 100);
    struct Case {
        PlatformEvent down, up;
        std::string control;
    };
    const Case cases[] = {
        {key(Key::Left, true), key(Key::Left, false), "left"},
        {key(Key::A, true), key(Key::A, false), "left"},
        {key(Key::D, true), key(Key::D, false), "right"},
        {key(Key::Space, true), key(Key::Space, false), "jump"},
        {key(Key::Z, true), key(Key::Z, false), "jump"},
        {key(Key::W, true), key(Key::W, false), "jump"},
        {key(Key::Up, true), key(Key::Up, false), "jump"},
        {pad(PadButton::DpadRight, true), pad(PadButton::DpadRight, false), "right"},
        {pad(PadButton::A, true), pad(PadButton::A, false), "jump"},
        {finger(PlatformEventType::FingerDown, 4, 250, 100), finger(PlatformEventType::FingerUp, 4, 250, 100),
         "right"},
    };
    for (const Case& c : cases) {
        input->handle(c.down);
        // A second down without an up between them: keys send it with the repeat flag set, pads
        // and fingers send the same event again. If it counted as another hold, the single up
        // below would leave the control held and the release would be missing from the list.
        input->handle(c.down.type == PlatformEventType::KeyDown ? key(c.down.key, true, true)
                                                                : c.down);  // repeats
        EXPECT_TRUE(input->isHeld(c.control));
        input->handle(c.up);
        EXPECT_EQ(take(), (Events{c.control + ":press", c.control + ":release"})) << c.control;
    }

    // A key and a finger on one control: it is let go only when both are.
    input->handle(key(Key::Right, true));
    // Finger 9 lands on "right" while the arrow key already holds it, so the control has two
    // holders but may report only one press.
    input->handle(finger(PlatformEventType::FingerDown, 9, 250, 100));
    input->handle(key(Key::Right, false));
    // The key is up but the finger remains, so no release may have been reported yet.
    EXPECT_TRUE(input->isHeld("right"));
    input->handle(finger(PlatformEventType::FingerUp, 9, 250, 100));
    EXPECT_EQ(take(), (Events{"right:press", "right:release"}));
}

TEST_F(InputTest, LosingTheWindowOrThePadReleasesEverythingHeld) {
    control("right", 250, 100);
    control("jump", 1150, 100);
    // Each round starts by pressing the same pad button and finger again, which also shows that
    // the previous loss left nothing stuck.
    for (PlatformEventType loss : {PlatformEventType::FocusLost, PlatformEventType::EnteredBackground,
                                   PlatformEventType::ControllerRemoved}) {
        input->handle(pad(PadButton::DpadRight, true));
        input->handle(finger(PlatformEventType::FingerDown, 1, 1150, 100));
        // Device 3 is the pad that pressed "right". Even when the loss is only that pad's removal,
        // the finger's hold on "jump" is expected to end as well, and the releases come in the
        // order of the presses.
        input->handle(simple(loss, 3));
        EXPECT_EQ(take(), (Events{"right:press", "jump:press", "right:release", "jump:release"}));
        // The buttons coming up afterwards are nothing; the next press works again.
        input->handle(pad(PadButton::DpadRight, false));
        input->handle(finger(PlatformEventType::FingerUp, 1, 1150, 100));
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(InputTest, HeldStickAndSwitchedOffTouchAreas) {
    EventTrigger& right = control("right", 250, 100);
    control("left", 100, 100);
    PlatformEvent axis = simple(PlatformEventType::ControllerAxis, 2);
    axis.axis = PadAxis::LeftX;
    // Five samples may give only four events. Going from 0.6 to 0.4 must not press again, -0.7
    // changes sides and so has to release "right" before pressing "left", and -0.2 must already
    // count as let go although it is not zero.
    for (float v : {0.6f, 0.4f, 0.1f, -0.7f, -0.2f}) {
        axis.axisValue = v;
        input->handle(axis);
    }
    EXPECT_EQ(take(), (Events{"right:press", "right:release", "left:press", "left:release"}));

    // The stage holds the player by switching the touch areas off: keys stop working too.
    auto* area = right.gameObject().addComponent<UITouchArea>();
    // The area sits on the same object as the trigger, and no finger is involved below: disabling
    // it has to stop the key as well.
    area->setEnabled(false);
    input->handle(key(Key::Right, true));
    input->handle(key(Key::Right, false));
    EXPECT_TRUE(take().empty());
}

TEST_F(InputTest, EscapePausesThenGoesBackAndArrowsWorkTheMenuWhenNoControlIsThere) {
    Button& pause = button("pauseBtn1", 1200, 680);
    // Escape finds the button through this name, not through the object name, which is only what
    // the click is recorded under.
    pause.controlName = "pause";
    input->handle(key(Key::Escape, true));
    input->handle(key(Key::Escape, false));
    EXPECT_EQ(take(), (Events{"pauseBtn1:click"}));

    // The pause panel: pause is hidden, resume answers to "back", the arrows move the focus.
    pause.gameObject().setActive(false);
    // With the pause button inactive, "back" is the name that Escape and P can reach, so the P
    // press further down clicks this button.
    Button& resume = button("resumeBtn", 640, 500);
    resume.controlName = "back";
    button("restartBtn1", 640, 360);
    button("homeBtn1", 640, 220);
    // The buttons stand at y 500, 360 and 220. This press puts the focus on the one at 500, the
    // repeat below moves it to 360, and Enter then clicks restartBtn1.
    input->handle(key(Key::Down, true));
    EXPECT_EQ(ui->focus().current(), &resume) << "the first move picks the top control";
    EXPECT_TRUE(ui->focus().visible());
    input->handle(key(Key::Down, true, true));  // held: repeats
    input->handle(key(Key::Down, false));
    input->handle(key(Key::Enter, true));
    input->handle(key(Key::Enter, false));
    EXPECT_EQ(take(), (Events{"restartBtn1:click"}));
    input->handle(pad(PadButton::DpadDown, true));
    // Neither pad button is let go before the check, so the click has to come when A goes down. No
    // control is named "jump" here, which leaves A free to act on the focused button.
    input->handle(pad(PadButton::A, true));
    EXPECT_EQ(take(), (Events{"homeBtn1:click"}));
    input->handle(key(Key::P, true));
    input->handle(key(Key::P, false));
    EXPECT_EQ(take(), (Events{"resumeBtn:click"}));

    // Touch hides the focus frame.
    input->handle(finger(PlatformEventType::FingerDown, 1, 10, 10));
    EXPECT_FALSE(ui->focus().visible());
}

TEST_F(InputTest, FocusedSliderTakesLeftAndRight) {
    auto* s = at("soundSlider", 640, 360).addComponent<Slider>();
    s->value = 0.5f;
    button("backBtn2", 640, 200);
    input->handle(key(Key::Up, true));  // no jump control here: up moves the focus
    ASSERT_EQ(ui->focus().current(), s);
    input->handle(key(Key::Right, true));
    input->handle(key(Key::Right, true, true));
    // One press and one repeat move the value by 0.1 each: 0.5, 0.6, 0.7. The tolerance is there
    // because 0.1 has no exact binary form.
    EXPECT_NEAR(s->value, 0.7f, 1e-5f);
    // Right has not been let go, yet Left still steps the value back from 0.7 to 0.6.
    input->handle(key(Key::Left, true));
    EXPECT_NEAR(s->value, 0.6f, 1e-5f);
}

TEST_F(InputTest, TimelinesPressControlsAtTheirFramesAndRecordingsReplay) {
    control("right", 250, 100);
    control("jump", 1150, 100);
    std::vector<std::string> errors;
    InputTimeline t = InputTimeline::parse(
        "# a short run\n2 press right\n4 press jump\n4 release jump\n"
        "x press jump\n5 hold right\n6 release right\n",
        "run.replay", errors);
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(errors[0].rfind("run.replay:5:1: ", 0), 0u) << errors[0];
    EXPECT_EQ(t.steps.size(), 4u);
    input->play(t);
    std::vector<std::pair<uint64_t, std::string>> seen;
    world.frames(1);
    EXPECT_TRUE(take().empty());
    // Runs frames 2 to 7, one past the last step, and stores each event with the frame in which it
    // appeared. The two jump steps on frame 4 must both fire there, in the order of the text.
    for (int i = 0; i < 6; ++i) {
        world.frame(1.0f / 60);
        for (auto& e : take()) seen.emplace_back(world.time().frameCount, e);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<uint64_t, std::string>>{
                        {2, "right:press"}, {4, "jump:press"}, {4, "jump:release"}, {6, "right:release"}}));

    // Record touch and keys, then replay the recording into a fresh world: the same presses come out.
    input->startRecording();
    // The world has run 1 + 6 frames, so this one is frame 8. Recorded steps carry the world's
    // frame count, not a count from the start of the recording.
    world.frame(1.0f / 60);
    input->handle(finger(PlatformEventType::FingerDown, 1, 250, 100));
    world.frame(1.0f / 60);
    // Sliding off "right" is recorded as its release although the finger is still down.
    input->handle(finger(PlatformEventType::FingerMove, 1, 800, 400));
    input->handle(key(Key::Space, true));
    input->handle(key(Key::Space, false));
    world.frame(1.0f / 60);
    const std::string text = input->recorded().format();
    EXPECT_EQ(text, "8 press right\n9 release right\n9 press jump\n9 release jump\n");
    // Formatting and parsing must be exact inverses for the recorded steps.
    EXPECT_EQ(InputTimeline::parse(text, "r", errors).steps, input->recorded().steps);
}

TEST(InputTimelineFile, BadFramesAndUnknownControlsAreToldWithTheirLine) {
    struct Case {
        const char* line;
        const char* where;  // "line:column" in the text below
        // Text that has to occur somewhere in the message, after the position.
        const char* says;
    };
    const Case cases[] = {
        {"0 press right", "2:1", "from 1 to 10000000"},
        {"18446744073709551615 press right", "3:1", "from 1 to 10000000"},  // would never end a replay
        {"18446744073709551616 press right", "4:1", "from 1 to 10000000"},
        {"10000001 press jump", "5:1", "from 1 to 10000000"},
        {"7 press rihgt", "6:9", "no control is named 'rihgt'"},
        {"7 release LEFT", "7:11", "no control is named 'LEFT'"},
        {"7 press jump\x01", "8:9", "'jump\\x01'"},
        {"7 hold right", "9:1", "expected 'FRAME press|release CONTROL'"},
    };
    std::string text = "1 press right\n";
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    // The largest frame allowed. Together with frame 1 at the top, it shows that both ends of the
    // range are accepted.
    text += "10000000 release right\n";
    std::vector<std::string> errors;
    const InputTimeline t = InputTimeline::parse(text, "run.replay", errors);
    // This has to stop the test on a mismatch, because the loop below uses the error index to look
    // up its case.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].rfind(std::string("run.replay:") + cases[i].where + ": ", 0), 0u) << errors[i];
        EXPECT_NE(errors[i].find(cases[i].says), std::string::npos) << errors[i];
    }
    // The good lines around them are kept: a damaged replay still plays.
    EXPECT_EQ(t.steps, (std::vector<InputStep>{{1, true, "right"}, {10000000, false, "right"}}));
}

TEST(InputTimelineFile, OnlyARegularFileLoads) {
    InputTimeline t;
    std::vector<std::string> errors;
    std::string error;
    // /dev/zero never reaches an end, so reading it to the end would hang, and /tmp is a
    // directory. Both have to be turned down with a message that starts with the path.
    for (const char* path : {"/dev/zero", "/tmp"}) {
        EXPECT_FALSE(InputTimeline::load(path, t, errors, &error)) << path;
        EXPECT_EQ(error.rfind(std::string(path) + ": the input timeline is ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace hl::test
