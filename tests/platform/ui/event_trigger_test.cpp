/*
 * Drives event triggers through simulated fingers and compares the "name:event" strings that the
 * fixture's handlers log. The log is read only through take(), which also empties it, so an
 * expected list covers just what happened since the previous take(). Events arrive during the
 * pointer call itself, so no frames are stepped here. The last test skips the pointers: it parses
 * a handler binding from text, calls begin and end on the trigger directly, then does the same on
 * a copied hierarchy.
 */
#include "ui_fixture.h"

namespace hl::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(UITest, TwoFingersHoldTwoControlsIndependently) {
    triggerAt("right", 300, 100);
    triggerAt("jump", 1100, 100);
    UIPointers& p = ui->pointers();
    p.down(1, at(300, 100));
    p.down(2, at(1100, 100));
    EXPECT_EQ(take(), (Events{"right:press", "jump:press"}));
    p.up(2, at(1100, 100));
    p.move(1, at(310, 110));  // a thumb wobbling on its button stays on it
    EXPECT_EQ(take(), (Events{"jump:release"}));
    p.down(2, at(1100, 100));
    p.up(1, at(310, 110));
    p.up(2, at(1100, 100));
    EXPECT_EQ(take(), (Events{"jump:press", "right:release", "jump:release"}));
}

TEST_F(UITest, AFingerSlidingAcrossButtonsDragsOutAndOver) {
    triggerAt("left", 100, 100);
    triggerAt("right", 250, 100);
    UIPointers& p = ui->pointers();
    p.down(7, at(100, 100));
    // The buttons are 100 units wide, so they span x 50 to 150 and 200 to 300, and 175 falls in
    // the gap.
    p.move(7, at(175, 100));  // between the two: off both
    p.move(7, at(250, 100));
    // This jump skips the gap, so one move has to yield two events, the old control's dragOut
    // before the new one's dragOver.
    p.move(7, at(100, 100));  // and back again
    p.move(7, at(250, 100));
    p.up(7, at(250, 100));
    EXPECT_EQ(take(), (Events{"left:press", "left:dragOut", "right:dragOver", "right:dragOut",
                              "left:dragOver", "left:dragOut", "right:dragOver", "right:release"}));
    // The control left behind never hears the release, and nothing stays held.
    EXPECT_FALSE(world.find("left")->getComponent<EventTrigger>()->held());
    EXPECT_FALSE(world.find("right")->getComponent<EventTrigger>()->held());
}

TEST_F(UITest, SecondHolderOnOneControlMakesNoExtraEvents) {
    EventTrigger& right = triggerAt("right", 300, 100);
    UIPointers& p = ui->pointers();
    p.down(1, at(300, 100));
    // x 320 is inside the button's 250 to 350. While one finger remains, neither the second press
    // nor the first lift is reported.
    p.down(2, at(320, 100));
    p.up(1, at(300, 100));
    EXPECT_EQ(take(), (Events{"right:press"}));
    EXPECT_TRUE(right.held());
    p.move(2, at(800, 400));
    EXPECT_EQ(take(), (Events{"right:dragOut"}));
}

TEST_F(UITest, TouchAreaIsLargerThanTheArtAndSwitchesTheControlOff) {
    EventTrigger& jump = triggerAt("jump", 600, 300);
    world.find("jump")->getComponent<UISprite>()->size = {40, 40};
    UIPointers& p = ui->pointers();
    p.down(1, at(650, 300));  // outside the 40-unit art
    p.up(1, at(650, 300));
    EXPECT_TRUE(take().empty());

    auto* area = jump.gameObject().addComponent<UITouchArea>();
    area->size = {160, 120};
    // The area reaches 80 units sideways and 60 up and down from (600, 300), so (670, 350) is 10
    // units inside both edges.
    p.down(1, at(670, 350));
    EXPECT_EQ(take(), (Events{"jump:press"}));
    // Switching the area off lets go of the finger at once and ignores new ones.
    area->setEnabled(false);
    EXPECT_EQ(take(), (Events{"jump:release"}));
    // The finger was already let go, so lifting it adds no second release. The new press lands on
    // the art itself, yet a switched-off area does not hand the control back to its sprite.
    p.up(1, at(670, 350));
    p.down(2, at(600, 300));
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(jump.available());
}

TEST_F(UITest, DeactivatedControlReleasesAndCancelledPointerReleases) {
    EventTrigger& right = triggerAt("right", 300, 100);
    UIPointers& p = ui->pointers();
    p.down(1, at(300, 100));
    right.gameObject().setActive(false);
    EXPECT_EQ(take(), (Events{"right:press", "right:release"}));
    right.gameObject().setActive(true);
    p.up(1, at(300, 100));  // the lost finger lifting later is nothing
    EXPECT_TRUE(take().empty());

    p.down(3, at(300, 100));
    p.cancelAll();
    EXPECT_EQ(take(), (Events{"right:press", "right:release"}));
}

TEST_F(UITest, HigherDepthTakesTheOverlappingPointer) {
    triggerAt("under", 300, 300);
    EventTrigger& over = triggerAt("over", 320, 300);
    over.gameObject().getComponent<UISprite>()->depth = 5;
    // x 310 lies in both sprites, 250 to 350 and 270 to 370. Only the winner hears the press.
    ui->pointers().down(1, at(310, 300));
    EXPECT_EQ(take(), (Events{"over:press"}));
}

TEST_F(UITest, BindingsReachScriptsByMessageAndCopiesPointAtTheirCopies) {
    struct Receiver : Script<Receiver> {
        int presses = 0;
        static void describe(ClassBuilder<Receiver>& c) {
            c.name("TestTriggerReceiver");
            c.method("OnPressLeft", &Receiver::OnPressLeft);
        }
        void OnPressLeft() { ++presses; }
    };
    GameObject& root = world.createObject("controls");
    auto* rx = root.addComponent<Receiver>();
    GameObject& left = world.createObject("left", &root);
    left.addComponent<UISprite>()->size = {100, 100};
    auto* trig = left.addComponent<EventTrigger>();
    std::string err;
    FieldContext ctx{[&](std::string_view n) { return world.find(n); }};
    const FieldInfo* f = trig->classInfo().field("onPress");
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->parse(*trig, "controls:OnPressLeft", ctx, err)) << err;
    EXPECT_EQ(f->format(*trig), "controls:OnPressLeft");
    // A target without a method is refused with a message giving the expected form. The earlier
    // binding survives, as the press below still reaches the receiver.
    EXPECT_FALSE(f->parse(*trig, "controls", ctx, err));
    EXPECT_NE(err.find("object:Method"), std::string::npos);

    trig->begin(1, HoldStart::Press);
    trig->end(1, HoldEnd::Release);
    EXPECT_EQ(rx->presses, 1);

    // The bound object is the root being copied, so the copy's trigger must call the copy's
    // receiver while the original's count stays at 1.
    GameObject* copy = world.instantiate(root, {5, 0, 0});
    auto* copyTrig = copy->transform().find("left")->gameObject().getComponent<EventTrigger>();
    copyTrig->begin(1, HoldStart::Press);
    EXPECT_EQ(rx->presses, 1);
    EXPECT_EQ(copy->getComponent<Receiver>()->presses, 1);
}

}  // namespace
}  // namespace hl::test
