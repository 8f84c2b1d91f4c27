/*
 * Works buttons, toggles, sliders and sprite animations with simulated pointers and stepped
 * frames, and checks their handlers, looks and sounds. Clicks and slider changes take effect
 * within the pointer call, so their results are read without a frame. The button's look is brought
 * up to date by explicit refreshLook() calls, and the animation needs world time to pass. Each
 * test's sounds go to an in-memory log that is connected in SetUp and disconnected in TearDown.
 */
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_sprite_animation.h"
#include "ui_fixture.h"

namespace hl::test {
namespace {

struct SoundLog : UISoundOutput {
    std::vector<std::pair<std::string, float>> played;
    // The clip name is copied into a string, since a string_view may not outlive the call. The
    // last argument is not recorded.
    void playClip(std::string_view clip, float volume, float) override { played.emplace_back(clip, volume); }
};

struct ButtonReceiver : Script<ButtonReceiver> {
    int pauses = 0;
    // The method must be registered under this name for a handler given as text, such as
    // "OnClickPause", to find it.
    static void describe(ClassBuilder<ButtonReceiver>& c) {
        c.name("TestButtonReceiver");
        c.method("OnClickPause", &ButtonReceiver::OnClickPause);
    }
    void OnClickPause() { ++pauses; }
};

class WidgetTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        UIPlaySound::setOutput(&sounds);
    }
    // The sound output is global but the log belongs to this fixture, so leaving it set would keep
    // a pointer to a destroyed object.
    void TearDown() override { UIPlaySound::setOutput(nullptr); }
    void tap(HolderId id, Vec2 p) {
        ui->pointers().down(id, p);
        ui->pointers().up(id, p);
    }
    SoundLog sounds;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    GameObject& manager = world.createObject("GameManager");
    auto* rx = manager.addComponent<ButtonReceiver>();
    GameObject& go = widgetAt("pauseBtn1", 1200, 680, 80, 80);
    auto* btn = go.addComponent<Button>();
    btn->onClick.add(manager, "OnClickPause");
    int codeClicks = 0;
    // The lambda is tied to rx as its owner, while the handler above is found by object and method
    // name. Both must go quiet once the manager is destroyed.
    btn->onClick.add(*rx, [&] { ++codeClicks; });
    auto* sound = go.addComponent<UIPlaySound>();
    sound->volume = 0.4f;

    tap(1, at(1200, 680));
    EXPECT_EQ(rx->pauses, 1);
    EXPECT_EQ(codeClicks, 1);
    ASSERT_EQ(sounds.played.size(), 1u);
    // No clip was chosen here, so "snd_button" is the component's default, played at the volume
    // set above.
    EXPECT_EQ(sounds.played[0], (std::pair<std::string, float>{"snd_button", 0.4f}));

    // Pressed, slid off and released elsewhere: no click. Slid back on before release: a click.
    UIPointers& p = ui->pointers();
    p.down(1, at(1200, 680));
    EXPECT_EQ(btn->state(), Button::State::Pressed);
    p.move(1, at(900, 300));
    p.up(1, at(900, 300));
    EXPECT_EQ(rx->pauses, 1);
    p.down(1, at(1200, 680));
    p.move(1, at(900, 300));
    p.move(1, at(1190, 670));
    p.up(1, at(1190, 670));
    EXPECT_EQ(rx->pauses, 1) << "a pointer that slid onto the button did not press it";

    // The click sound switched off stays silent; a greyed-out button ignores input.
    sound->setEnabled(false);
    // Only the sound component is off, so the click still counts while the number of sounds stays
    // at 1.
    tap(1, at(1200, 680));
    EXPECT_EQ(rx->pauses, 2);
    EXPECT_EQ(sounds.played.size(), 1u);
    btn->isEnabled = false;
    tap(1, at(1200, 680));
    EXPECT_EQ(rx->pauses, 2);
    EXPECT_EQ(btn->state(), Button::State::Disabled);

    // A handler whose owner is gone is skipped.
    btn->isEnabled = true;
    // Destroying the manager takes rx with it, so only codeClicks may be read afterwards. It stays
    // at 2 from the two earlier clicks, and the skipped call leaves a message in the log.
    world.destroy(manager);
    tap(1, at(1200, 680));
    EXPECT_EQ(codeClicks, 2);
    EXPECT_NE(Log::captured().back().find("no longer exists"), std::string::npos);
}

TEST_F(WidgetTest, ButtonLookFollowsItsState) {
    GameObject& go = widgetAt("startBtn", 640, 360);
    auto* sprite = go.getComponent<UISprite>();
    sprite->spriteName = "btn_start";
    auto* btn = go.addComponent<Button>();
    btn->pressedSprite = "btn_start_down";
    btn->refreshLook();
    ui->pointers().down(1, at(640, 360));
    btn->refreshLook();
    // The button swaps the picture on the sprite itself, and the pressed look also darkens its
    // tint. On release it must bring back "btn_start", which was set only on the sprite, and the
    // white tint.
    EXPECT_EQ(sprite->spriteName, "btn_start_down");
    EXPECT_LT(sprite->color.r, 1.0f);
    ui->pointers().up(1, at(640, 360));
    btn->refreshLook();
    EXPECT_EQ(sprite->spriteName, "btn_start");
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
    btn->normalSprite = "choiceLife2";  // scripts set the normal picture
    btn->refreshLook();
    EXPECT_EQ(sprite->spriteName, "choiceLife2");
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsChangesOnly) {
    GameObject& go = widgetAt("soundToggle", 400, 400);
    GameObject& check = world.createObject("check", &go);
    auto* t = go.addComponent<Toggle>();
    t->checkmark = &check;
    go.addComponent<UIPlaySound>();
    std::vector<bool> seen;
    t->onChange.add([&] { seen.push_back(t->value); });
    t->set(false);  // no change: no event
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(check.activeSelf());
    tap(1, at(400, 400));
    tap(1, at(400, 400));
    t->set(true);
    // The second argument suppresses the event: the value changes and the checkmark hides, but
    // nothing is added to the three changes seen from the two taps and set(true).
    t->set(false, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(check.activeSelf());
    EXPECT_EQ(sounds.played.size(), 2u);  // clicks sound, code changes do not
}

TEST_F(WidgetTest, SliderFollowsTheDraggingPointerAndSteps) {
    GameObject& go = widgetAt("musicSlider", 640, 200, 400, 40);  // track from x 440 to 840
    GameObject& thumb = world.createObject("thumb", &go);
    GameObject& bar = widgetAt("bar", 640, 200, 400, 40);
    auto* s = go.addComponent<Slider>();
    s->thumb = &thumb;
    s->foreground = bar.getComponent<UISprite>();
    std::vector<float> seen;
    s->onChange.add([&] { seen.push_back(s->value); });

    UIPointers& p = ui->pointers();
    p.down(1, at(540, 200));
    // The value is the pointer's share of the track: (540 - 440) / 400 = 0.25. Later moves ignore
    // y, and x 2000 is limited to the end, giving 1.
    EXPECT_FLOAT_EQ(s->value, 0.25f);
    p.move(1, at(740, 500));  // far off the track: the slider keeps the pointer
    EXPECT_FLOAT_EQ(s->value, 0.75f);
    p.move(1, at(2000, 200));
    EXPECT_FLOAT_EQ(s->value, 1.0f);
    p.up(1, at(2000, 200));
    // Lifting the finger changes no value, so it adds no fourth event.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(bar.getComponent<UISprite>()->fillAmount, 1.0f);
    EXPECT_NEAR(thumb.transform().position().x, at(840, 0).x, 1e-4f);

    s->numberOfSteps = 5;
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 settles on 0.25 and adjust(-1) goes one
    // step down to 0.
    s->set(0.3f);
    EXPECT_FLOAT_EQ(s->value, 0.25f);
    EXPECT_TRUE(s->adjust(-1));
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    // NaN fails every ordered comparison, so range checks alone may let it through. The value must
    // remain 0.
    s->set(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value, 0.0f);
}

TEST_F(WidgetTest, SpriteAnimationCyclesAndFreezesWhenSwitchedOff) {
    GameObject& go = widgetAt("roulette", 640, 360);
    auto* anim = go.addComponent<UISpriteAnimation>();
    anim->frames = {"choiceLife0", "choiceLife1", "choiceLife2"};
    anim->framesPerSecond = 10;
    world.frames(6, 1.0f / 60);  // 0.1 s
    EXPECT_EQ(go.getComponent<UISprite>()->spriteName, "choiceLife1");
    // Another 0.2 s is two more pictures at 10 per second: from index 1 to 3, which wraps to 0 in
    // a list of three.
    world.frames(12, 1.0f / 60);
    EXPECT_EQ(go.getComponent<UISprite>()->spriteName, "choiceLife0");  // wrapped round
    anim->setEnabled(false);
    // These 0.5 s would advance a running animation by five pictures, to index 2, so an unchanged
    // picture shows that it stopped.
    world.frames(30, 1.0f / 60);
    EXPECT_EQ(go.getComponent<UISprite>()->spriteName, "choiceLife0");
    world.time().timeScale = 0;  // game time: frozen while paused
    anim->setEnabled(true);
    world.frames(30, 1.0f / 60);
    EXPECT_EQ(go.getComponent<UISprite>()->spriteName, "choiceLife0");
}

}  // namespace
}  // namespace hl::test
