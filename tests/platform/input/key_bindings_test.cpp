// The player's own keys and pad buttons: a key binds to one action only, reserved inputs are never bound,
// saved texts read back and damaged ones are cut down to what can be used; and through the input system, a
// remapped key presses its new control, the menus keep their keys, and a capture takes the next press.

#include <gtest/gtest.h>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/input/input_system.h"
#include "platform/input/key_bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace hl::test {
namespace {

using Events = std::vector<std::string>;

TEST(KeyBindings, AKeyBoundToOneActionLeavesAnyOtherAndReservedInputsAreNeverBound) {
    KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.actionForKey(Key::A), BoundAction::Left);
    // Slots count from 0. The bind does two things at once: it replaces Z in jump's second slot
    // and takes A away from left, whose "LEFT A" shrinks to "LEFT". The other jump keys keep their
    // places.
    ASSERT_TRUE(b.bindKey(BoundAction::Jump, 1, Key::A));  // Z's slot
    EXPECT_EQ(b.actionForKey(Key::A), BoundAction::Jump);
    EXPECT_EQ(b.keysText(BoundAction::Left), "LEFT");
    EXPECT_EQ(b.keysText(BoundAction::Jump), "SPACE A W UP");
    EXPECT_FALSE(b.actionForKey(Key::Z)) << "the key the slot had is free now";

    // A was jump's only pad button, so taking it leaves jump with none. An action may end up
    // empty, and its text is then the empty string.
    ASSERT_TRUE(b.bindPad(BoundAction::Pause, 1, PadButton::A));
    EXPECT_EQ(b.padsText(BoundAction::Jump), "");
    EXPECT_EQ(b.padsText(BoundAction::Pause), "START A");

    // A refused bind must change nothing, neither the slot it aimed at nor the action that holds
    // the input, so the whole object is compared afterwards.
    const KeyBindings before = b;
    EXPECT_FALSE(b.bindKey(BoundAction::Jump, 0, Key::Escape));
    EXPECT_FALSE(b.bindKey(BoundAction::Back, 0, Key::AppBack));
    EXPECT_FALSE(b.bindKey(BoundAction::Jump, 0, Key::Delete));
    // Here the slot is what is wrong: an action has four, numbered 0 to 3.
    EXPECT_FALSE(b.bindKey(BoundAction::Jump, 4, Key::K));
    EXPECT_FALSE(b.bindPad(BoundAction::Back, 0, PadButton::B));
    EXPECT_EQ(b, before);
}

// Reading differs from binding in who wins a conflict. bindKey moves a key to the new action,
// while a saved text cannot take a key that an action read earlier already has.
TEST(KeyBindings, SavedTextsReadBackAndWhatCannotBeUsedIsLeftOutWithAReason) {
    struct Case {
        const char* keys;  // for jump, after left kept its "LEFT A"
        const char* read;  // what jump then has
        size_t problems;
    };
    const Case cases[] = {
        {"SPACE Z W UP", "SPACE Z W UP", 0},
        {"  K   L ", "K L", 0},
        {"", "", 0},
        {"SPACE FOO", "SPACE", 1},    // no such key
        {"A SPACE", "SPACE", 1},      // left's already
        {"ESC SPACE", "SPACE", 1},    // never bound
        {"K K", "K", 1},              // twice
        {"K L M N O", "K L M N", 1},  // one more than the slots
        {"space", "", 1},             // the names are upper case, as written
    };
    for (const Case& c : cases) {
        KeyBindings b;
        std::vector<std::string> problems;
        // Left has to be read first, or "A SPACE" for jump would find A still free. Its own text
        // must add no problem, since the count below covers both reads.
        b.readKeys(BoundAction::Left, "LEFT A", problems);
        b.readKeys(BoundAction::Jump, c.keys, problems);
        EXPECT_EQ(b.keysText(BoundAction::Jump), c.read) << c.keys;
        EXPECT_EQ(problems.size(), c.problems) << c.keys;
    }
    std::vector<std::string> problems;
    KeyBindings b;
    // B is reserved and dropped, and X then stands alone in the text without a gap before it.
    b.readPads(BoundAction::Back, "B X", problems);
    EXPECT_EQ(b.padsText(BoundAction::Back), "X");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "pad button \"B\" for back always pauses or goes back and is not bound");
    // A hand-edited record's bytes reach the log short and printable.
    problems.clear();
    // The newline does not split the text, so this is one long unknown key and gives one problem.
    // In the message the newline and the escape byte each become "?", and the tail is cut and
    // replaced by three dots.
    b.readKeys(BoundAction::Jump, "K\n\x1b[2JXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "key \"K??[2JXXXXXXXXXXXXXXXXXX...\" for jump is not a key");

    // Every key and button that has a name reads back as itself.
    for (int k = int(Key::A); k <= int(Key::Delete); ++k)
        if (!keyName(Key(k)).empty()) { EXPECT_EQ(keyNamed(keyName(Key(k))), Key(k)) << keyName(Key(k)); }
    // Unlike the key loop above, this one skips no empty names: each button from A to DpadRight
    // has to read back. The loop relies on the order of the enum, so a button added outside these
    // two ends would not be checked.
    for (int p = int(PadButton::A); p <= int(PadButton::DpadRight); ++p)
        EXPECT_EQ(padButtonNamed(padButtonName(PadButton(p))), PadButton(p)) << padButtonName(PadButton(p));
}

// Fixture for bindings seen through the input system. Game controls stand in a row at y 100 and
// menu buttons in a column at x 640, so moving down walks the buttons by falling y. GoogleTest
// builds a new fixture for each test, so changed bindings start from a fresh world.
class RemapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        input = &InputSystem::install(world);
        ui = UISystem::of(world);
    }
    GameObject& at(const std::string& name, float x, float y) {
        GameObject& go = world.createObject(name);
        const Vec2 p = UICanvas::canvasToWorld(world, {x, y});
        go.transform().setPosition({p.x, p.y, 0});
        go.addComponent<UISprite>()->size = {100, 100};
        return go;
    }
    void control(const std::string& name, float x) {
        auto* t = at(name, x, 100).addComponent<EventTrigger>();
        t->controlName = name;
        t->selectable = false;
        t->onPress.add([this, name] { events.push_back(name + ":press"); });
        t->onRelease.add([this, name] { events.push_back(name + ":release"); });
    }
    Button& button(const std::string& name, float y) {
        auto* b = at(name, 640, y).addComponent<Button>();
        b->onClick.add([this, name] { events.push_back(name + ":click"); });
        return *b;
    }
    // Sends a full press, down and then up, so no key stays held into the next tap.
    void tap(Key k) {
        for (bool down : {true, false}) {
            PlatformEvent e;
            e.type = down ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
            e.key = k;
            input->handle(e);
        }
    }
    void tap(PadButton b) {
        for (bool down : {true, false}) {
            PlatformEvent e;
            e.type = down ? PlatformEventType::ControllerButtonDown : PlatformEventType::ControllerButtonUp;
            e.padButton = b;
            input->handle(e);
        }
    }
    Events take() { return std::exchange(events, {}); }

    // Declared before the world on purpose: members are destroyed in reverse order, so a callback
    // that runs while the world goes down still finds a live list.
    Events events;
    World world;
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
};

TEST_F(RemapTest, ARemappedKeyPressesItsNewControlAndTheOldKeyNoLonger) {
    control("left", 100);
    control("right", 250);
    control("jump", 1150);
    KeyBindings b = KeyBindings::defaults();
    ASSERT_TRUE(b.bindKey(BoundAction::Right, 0, Key::K));  // in place of the right arrow
    // Slot 0 was Space, so this bind removes Space from jump as well as D from right. Right is
    // left with K alone, and jump has D, Z, W and UP.
    ASSERT_TRUE(b.bindKey(BoundAction::Jump, 0, Key::D));   // D leaves right
    ASSERT_TRUE(b.bindPad(BoundAction::Jump, 1, PadButton::X));
    input->setBindings(b);

    tap(Key::K);
    tap(Key::D);
    tap(PadButton::X);
    EXPECT_EQ(take(), (Events{"right:press", "right:release", "jump:press", "jump:release", "jump:press",
                              "jump:release"}));
    // The right arrow and Space each lost their slot to another key and now belong to no action.
    tap(Key::Right);
    tap(Key::Space);
    EXPECT_TRUE(take().empty()) << "the old keys press nothing";
    tap(Key::A);
    EXPECT_EQ(take(), (Events{"left:press", "left:release"})) << "what was not changed still works";
}

// Binding a menu key to a game action must not take it from the menus. This world has no control
// named left, right or jump, so the presses have to fall through to the menu.
TEST_F(RemapTest, TheMenusKeepTheirKeysWhateverIsBound) {
    // Every menu key bound to an action whose control a menu does not have.
    KeyBindings b = KeyBindings::defaults();
    ASSERT_TRUE(b.bindKey(BoundAction::Jump, 0, Key::Down));
    ASSERT_TRUE(b.bindKey(BoundAction::Left, 0, Key::Enter));
    ASSERT_TRUE(b.bindKey(BoundAction::Right, 0, Key::Backspace));
    // DpadDown replaces A in jump's slot 0, so A is bound to nothing here, yet it still has to
    // click the focused button below.
    ASSERT_TRUE(b.bindPad(BoundAction::Jump, 0, PadButton::DpadDown));
    input->setBindings(b);
    Button& back = button("backBtn", 600);
    back.controlName = "back";
    button("first", 400);
    button("second", 200);

    // The first Down focuses backBtn at the top and the second moves on to "first", which Enter
    // clicks. DpadDown then goes to "second" for A to click.
    tap(Key::Down);
    tap(Key::Down);
    tap(Key::Enter);
    tap(PadButton::DpadDown);
    tap(PadButton::A);
    EXPECT_EQ(take(), (Events{"first:click", "second:click"}));
    // Backspace is bound to right in this test but still goes back, as do Escape and the pad's B,
    // which cannot be rebound.
    for (Key k : {Key::Backspace, Key::Escape}) tap(k);
    tap(PadButton::B);
    EXPECT_EQ(take(), (Events{"backBtn:click", "backBtn:click", "backBtn:click"}));
}

TEST_F(RemapTest, ACaptureTakesTheNextPressAndTheReservedOnesCancelIt) {
    control("jump", 1150);
    struct Case {
        PlatformEventType type;
        Key key;
        PadButton pad;
        bool cancelled, clear;
    };
    // Three outcomes: an ordinary key or button is handed over, Escape, AppBack and B cancel, and
    // Delete asks for the binding to be cleared without counting as a cancel.
    const Case cases[] = {
        {PlatformEventType::KeyDown, Key::K, PadButton::Unknown, false, false},
        {PlatformEventType::KeyDown, Key::Space, PadButton::Unknown, false, false},  // bound: still taken
        {PlatformEventType::ControllerButtonDown, Key::Unknown, PadButton::Y, false, false},
        {PlatformEventType::KeyDown, Key::Escape, PadButton::Unknown, true, false},
        {PlatformEventType::KeyDown, Key::AppBack, PadButton::Unknown, true, false},
        {PlatformEventType::ControllerButtonDown, Key::Unknown, PadButton::B, true, false},
        {PlatformEventType::KeyDown, Key::Delete, PadButton::Unknown, false, true},
    };
    for (const Case& c : cases) {
        std::vector<CapturedInput> got;
        // The callback holds a reference to a list that lives for one round only, so the capture
        // must be over before the round ends; the checks below confirm that it is.
        input->captureNext([&](const CapturedInput& g) { got.push_back(g); });
        PlatformEvent e;
        e.type = c.type;
        e.key = c.key;
        e.padButton = c.pad;
        input->handle(e);
        // The matching up event follows the captured down. It must neither reach the callback a
        // second time nor release a control that was never pressed.
        e.type = c.type == PlatformEventType::KeyDown ? PlatformEventType::KeyUp
                                                      : PlatformEventType::ControllerButtonUp;
        input->handle(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].cancelled, c.cancelled);
        EXPECT_EQ(got[0].clear, c.clear);
        if (!c.cancelled && !c.clear) {
            // isPad tells which field holds the input. Keys and pad buttons are different enums,
            // so both sides are compared as plain numbers.
            EXPECT_EQ(got[0].isPad ? int(got[0].pad) : int(got[0].key),
                      c.type == PlatformEventType::KeyDown ? int(c.key) : int(c.pad));
        }
        EXPECT_TRUE(take().empty()) << "a captured press presses nothing";
        EXPECT_FALSE(input->capturing());
    }
    // A new capture cancels the one waiting; losing the window cancels too.
    int cancels = 0;
    input->captureNext([&](const CapturedInput& g) { cancels += g.cancelled; });
    // Replacing the waiting capture calls its callback with cancelled set, which adds 1. The lost
    // focus then ends this second capture and brings the count to 2.
    input->captureNext([&](const CapturedInput& g) { cancels += g.cancelled; });
    PlatformEvent lost;
    lost.type = PlatformEventType::FocusLost;
    input->handle(lost);
    EXPECT_EQ(cancels, 2);
    // Space was itself captured in an earlier round and still presses jump: a capture only reports
    // an input, and binding it is left to whoever asked.
    tap(Key::Space);
    EXPECT_EQ(take(), (Events{"jump:press", "jump:release"})) << "after the capture, keys work as bound";
}

}  // namespace
}  // namespace hl::test
