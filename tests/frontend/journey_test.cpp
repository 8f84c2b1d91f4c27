// The front end as a new player meets it: the title, the first start, the main menu, its options, the
// roulette, the rewards, the game-over screen and the ending.

#include <gtest/gtest.h>

#include <algorithm>

#include "front_end_fixture.h"
#include "frontend/ChoiceLife.h"
#include "frontend/Ending.h"
#include "frontend/gamemenu.h"
#include "frontend/mainmenuObj.h"
#include "frontend/menu_layout.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_purchases.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_sprite_animation.h"
#include "stage/loading.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

// Unlike most tests here, this one never calls user.Init(): the record starts empty, so the values
// checked first must come from opening the title itself.
TEST_F(FrontEndTest, FreshSaveGoesFromTheTitleThroughTheMenuToTheFirstLevel) {
    open("mainmenu");
    // The first start initialised the record, music and sound included.
    EXPECT_EQ(user.LoadFirstRun(), 1);
    EXPECT_EQ(user.LoadTotalLife(), 10);
    EXPECT_TRUE(user.LoadMusic());
    EXPECT_FLOAT_EQ(user.LoadMusicVolume(), 0.5f);
    ASSERT_NE(find("bgm_obj"), nullptr);

    // click() first asserts that the button is available, so the second press really reaches the
    // button. It is the handler that must ignore it, which the single "clickPlay" in the log
    // shows.
    click("PlayBtn");
    click("PlayBtn");  // a second press during the fade changes nothing
    EXPECT_EQ(std::count(Log::captured().begin(), Log::captured().end(), "clickPlay"), 1);
    // seconds() turns time into whole frames at 60 a second: 12 frames here, 24 after the next
    // call. The fade must end between the two, so the pair of checks bounds its length from both
    // sides.
    seconds(0.2f);
    EXPECT_EQ(world->sceneName(), "mainmenu");
    seconds(0.2f);
    EXPECT_EQ(world->sceneName(), "gamemenuscene");
    EXPECT_NE(find("bgm_obj"), nullptr) << "the title keeps its music for the menu";
    EXPECT_EQ(text("StageLb"), "LEVEL 1-1");
    EXPECT_EQ(text("LifeLb"), "10");
    EXPECT_EQ(text("TimeLb"), "00 : 00 : 00");

    click("StartBtn");
    EXPECT_EQ(find("bgm_obj"), nullptr) << "the level's own music is the only music";
    // The same bracketing for the start of a level: still in the menu after 24 frames, in the
    // loading scene by frame 36.
    seconds(0.4f);
    EXPECT_EQ(world->sceneName(), "gamemenuscene");
    seconds(0.2f);
    EXPECT_EQ(loading::str, "1-1");
    EXPECT_EQ(world->sceneName(), "loading");
}

TEST_F(FrontEndTest, MenuShowsTheSavedProgress) {
    user.Init();
    user.SetFirstRun();
    user.SetCurrentWorld(3);
    user.SetCurrentLevel(7);
    // 360061 seconds, which is 100 hours, 1 minute and 1 second: the hours may grow to three
    // digits and do not wrap at a day.
    user.SetTotalTime(100 * 3600.0f + 61);
    open("gamemenuscene");
    EXPECT_EQ(text("StageLb"), "LEVEL 3-7");
    EXPECT_EQ(text("TimeLb"), "100 : 01 : 01");
    // find() gives null for an inactive object, so a null here means the picture is hidden, not
    // that it was never built.
    EXPECT_FALSE(find("MainUI/ScreenObj0"));
    EXPECT_TRUE(find("MainUI/ScreenObj1")) << "worlds 3 and 4 share the second picture";
}

TEST_F(FrontEndTest, OptionsPersistAcrossARestart) {
    TempFolder folder;
    // The fixture leaves the store closed. Opening it on a folder is what lets the settings
    // outlive close() later in the test.
    KeyValueStore::shared().open(folder.path());
    user.Init();
    user.SetFirstRun();
    open("gamemenuscene");
    click("OptionsBtn");
    seconds(0.6f);
    EXPECT_NEAR(find("OptionUI")->transform().position().y, -0.1f * kMenuUnit, 1e-3f);

    get<Toggle>("OptionUI/MusicToggle")->set(true);  // ticked: music off
    get<Toggle>("OptionUI/SoundToggle")->set(true);
    get<Slider>("OptionUI/MusicSlider")->set(0.25f);
    get<Slider>("OptionUI/SoundSlider")->set(0.9f);
    world->frame(1 / 60.0f);
    EXPECT_FALSE(user.LoadMusic());
    EXPECT_FALSE(user.LoadSound());
    // The sound option must also reach the click sounds of the menu's other buttons, which are
    // components of their own.
    EXPECT_FALSE(get<Button>("BottomUI/OptionsBtn")->gameObject().getComponent<UIPlaySound>()->enabled());

    // A restart: a new world over the record read back from the folder.
    world.reset();
    // Closing and reopening makes the checks below depend on what was written to the folder. The
    // old world goes first, so nothing of it runs on over the reopened store.
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(folder.path());
    world = std::make_unique<World>();
    // The same assembly as in the constructor, so both worlds are alike. The scenes were
    // registered there too and need no second registration.
    AddSubsystems(*world);
    open("gamemenuscene");
    EXPECT_FALSE(user.LoadMusic());
    EXPECT_TRUE(get<Toggle>("OptionUI/MusicToggle") == nullptr);  // the options panel waits inactive
    // The click makes the panel active at once. Its controls can be read straight away, without
    // waiting for the slide to end.
    click("OptionsBtn");
    EXPECT_TRUE(get<Toggle>("OptionUI/MusicToggle")->value);
    EXPECT_TRUE(get<Toggle>("OptionUI/SoundToggle")->value);
    EXPECT_FLOAT_EQ(get<Slider>("OptionUI/MusicSlider")->value, 0.25f);
    EXPECT_FLOAT_EQ(get<Slider>("OptionUI/SoundSlider")->value, 0.9f);
}

TEST_F(FrontEndTest, StartingOverResetsTheRecordAndTheDisplay) {
    user.Init();
    user.SetFirstRun();
    user.SetCurrentWorld(5);
    user.SetCurrentLevel(9);
    user.SetTotalLife(2);
    user.SetTotalTime(5000);
    user.SetMusic(0);
    user.SetSoundVolume(0.1f);
    open("gamemenuscene");
    click("OptionsBtn");
    seconds(0.6f);
    click("OptionUI/InitialBtn");
    seconds(0.6f);
    // This panel is checked by x, where the options panel is checked by y.
    EXPECT_NEAR(find("InitialUI")->transform().position().x, 0.55f * kMenuUnit, 1e-3f);
    click("InitialUI/YesBtn");
    EXPECT_EQ(text("StageLb"), "LEVEL 1-1");
    EXPECT_EQ(text("LifeLb"), "10");
    EXPECT_EQ(text("TimeLb"), "00 : 00 : 00");
    EXPECT_EQ(user.LoadCurrentWorld(), 1);
    EXPECT_EQ(user.LoadTotalLife(), 10);
    EXPECT_TRUE(user.LoadMusic());
    EXPECT_FLOAT_EQ(user.LoadSoundVolume(), 0.7f);
    // The tick means "music off", so music switched back on by the reset shows as an unticked
    // toggle.
    EXPECT_FALSE(get<Toggle>("OptionUI/MusicToggle")->value);
    EXPECT_FLOAT_EQ(get<Slider>("OptionUI/SoundSlider")->value, 0.7f);
    EXPECT_TRUE(find("MainUI/ScreenObj0"));
    seconds(0.6f);
    EXPECT_NEAR(find("OptionUI")->transform().position().y, -0.1f * kMenuUnit, 1e-3f);
}

TEST_F(FrontEndTest, RouletteAddsTheLivesOfThePictureItStopsOn) {
    struct Case {
        const char* picture;
        int lives;
    };
    // The number in a picture's name is not its lives: picture 0 gives 3. Each round starts again
    // from 4 lives and a reloaded scene, so the totals are 7, 5 and 6 and do not add up across
    // rounds.
    for (const Case& c : {Case{"choiceLife0", 3}, Case{"choiceLife1", 1}, Case{"choiceLife2", 2}}) {
        SCOPED_TRACE(c.picture);
        user.Init();
        user.SetFirstRun();
        user.SetTotalLife(4);
        open("gamemenuscene");
        click("BottomUI/BonusBtn");
        world->frame(1 / 60.0f);
        ASSERT_NE(find("ChoiceLifePanel"), nullptr);
        EXPECT_FALSE(get<Button>("MainUI/StartBtn")->isEnabled);
        // Stop the roll on the wanted picture, then stop the roulette as a player does: a click on it.
        auto* roll = get<UISpriteAnimation>("ChoiceLifePanel/ChoiceButton");
        // tap() runs frames while it presses. With the animation still enabled, the roll could
        // replace the picture set below before the click is handled.
        roll->setEnabled(false);
        get<UISprite>("ChoiceLifePanel/ChoiceButton")->spriteName = c.picture;
        tap("ChoiceLifePanel/ChoiceButton");
        tap("ChoiceLifePanel/ChoiceButton");  // ignored: one press per round
        // The lives are stored at the press, while the panel is still open. The check at the end
        // of the round shows that closing it and sliding the banner add nothing more.
        EXPECT_EQ(user.LoadTotalLife(), 4 + c.lives);
        EXPECT_EQ(text("LifeLb"), std::to_string(4 + c.lives));
        EXPECT_EQ(text("BonusLifeLb"), std::to_string(c.lives) + "UP");
        EXPECT_EQ(text("RewardLb"), "YOU RECEIVED LIFE +" + std::to_string(c.lives));
        seconds(3.6f);
        EXPECT_EQ(find("ChoiceLifePanel"), nullptr);
        EXPECT_TRUE(get<Button>("MainUI/StartBtn")->isEnabled);
        // The banner slides up to -0.87 over 2 s and at once back down to -1.3 over the next 2 s.
        float highest = -100;
        // 250 frames: 4 s for the way up and down, and 10 frames to spare.
        for (int f = 0; f < 4 * 60 + 10; ++f) {
            world->frame(1 / 60.0f);
            highest = std::max(highest, find("RewardUI")->transform().position().y);
        }
        // The peak is sampled once a frame and may fall between two samples, hence a wider
        // tolerance than for the resting place below.
        EXPECT_NEAR(highest, -0.87f * kMenuUnit, 0.01f);
        EXPECT_NEAR(find("RewardUI")->transform().position().y, -1.3f * kMenuUnit, 1e-3f);
        EXPECT_EQ(user.LoadTotalLife(), 4 + c.lives);
    }
}

TEST_F(FrontEndTest, WatchedAdGrantsThreeLivesOnce) {
    user.Init();
    user.SetFirstRun();
    open("gamemenuscene");
    seconds(1.2f);  // the ad loads in the background
    click("BottomUI/AdsBtn");
    LocalAds& ads = LocalAds::of(*world);
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(text("SponsorScreen/Countdown"), "REWARD IN 5");
    // 4.5 s leaves the countdown of 5 unfinished; the next second takes it to 5.5 s, past the end.
    // The 3 s after that would expose a reward paid twice.
    seconds(4.5f);
    EXPECT_EQ(user.LoadTotalLife(), 10) << "not before the countdown ends";
    seconds(1);
    EXPECT_EQ(user.LoadTotalLife(), 13);
    EXPECT_EQ(text("LifeLb"), "13");
    EXPECT_TRUE(Log::contains("리워드 광고 성공"));
    seconds(3);
    EXPECT_EQ(user.LoadTotalLife(), 13);
    click("SponsorScreen/CloseBtn");
    EXPECT_FALSE(ads.showing());
    // The second ad was loading while the first played.
    click("BottomUI/AdsBtn");
    EXPECT_TRUE(ads.showing());
}

TEST_F(FrontEndTest, AdThatFailsToLoadShowsNothingAndGrantsNothing) {
    user.Init();
    user.SetFirstRun();
    // Set before the menu opens, so that it already holds when the menu's ad begins to load.
    LocalAds::of(*world).setFailToLoad(true);
    open("gamemenuscene");
    seconds(2);
    click("BottomUI/AdsBtn");
    // Longer than the 5 s countdown of an ad that plays, so a reward granted by mistake would have
    // arrived by now.
    seconds(7);
    EXPECT_FALSE(LocalAds::of(*world).showing());
    EXPECT_EQ(user.LoadTotalLife(), 10);
}

TEST_F(FrontEndTest, HundredLifePurchaseOnSevenLivesStores107) {
    user.Init();
    user.SetFirstRun();
    user.SetTotalLife(7);
    open("gamemenuscene");
    click("BottomUI/InAppBtn");
    EXPECT_FALSE(find("MainUI"));
    click("InAppUI/Buy250");
    click("PurchaseDialog/CancelBtn");  // a cancelled purchase changes nothing
    // A few frames pass before the check, so that an answer arriving late would still be caught.
    seconds(0.1f);
    EXPECT_EQ(user.LoadTotalLife(), 7);
    click("InAppUI/Buy100");
    ASSERT_TRUE(LocalPurchases::of(*world).confirming());
    click("PurchaseDialog/BuyBtn");
    seconds(0.1f);
    EXPECT_EQ(user.LoadTotalLife(), 107);
    // Leaving the shop brings back the main panel, whose label must show the new total and not the
    // 7 it had before.
    click("InAppUI/BackBtn3");
    EXPECT_EQ(text("MainUI/LifeLb"), "107");
}

TEST_F(FrontEndTest, GameOverScreenResetsTheRunAndReturnsToTheTitle) {
    user.Init();
    user.SetFirstRun();
    user.SetCurrentWorld(6);
    user.SetCurrentLevel(4);
    user.SetTotalLife(10);  // what the stage manager wrote a moment earlier
    user.SetTotalTime(999);
    user.SetCurrentMoney(42);
    // Opening the scene is enough to reset the run: the checks come before any button is pressed.
    // Lives fall to 5, not to the 10 of a new record.
    open("gameover");
    EXPECT_EQ(user.LoadCurrentWorld(), 1);
    EXPECT_EQ(user.LoadCurrentLevel(), 1);
    EXPECT_EQ(user.LoadTotalLife(), 5);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 0);
    EXPECT_EQ(user.LoadCurrentMoney(), 0);
    click("GameOverUI/ExitBtn");
    seconds(0.7f);
    EXPECT_EQ(world->sceneName(), "mainmenu");
}

TEST_F(FrontEndTest, EndingTypesTheRecordAndReturnsToTheTitle) {
    user.Init();
    user.SetFirstRun();
    user.SetMusic(0);  // the show runs silently with the same timing
    // 3725.9 seconds: 1 hour, 2 minutes and 5 seconds, with the fraction dropped and not rounded
    // up to 6.
    user.SetClearTime(3600 + 120 + 5.9f);
    open("ending");
    std::vector<std::string> seen;
    std::string last;
    // The limit of 90 s keeps a show that never ends from hanging the test; the scene check after
    // the loop then fails.
    for (int frame = 0; frame < 90 * 60 && world->sceneName() == "ending"; ++frame) {
        world->frame(1 / 60.0f);
        // Records each change of the label once. The label is gone as soon as the frame has
        // changed the scene, hence the null check.
        if (auto* lb = get<Label>("EndingTexts/EndingLabel4"); lb && lb->getText() != last) {
            last = lb->getText();
            seen.push_back(last);
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "01 : 02 : 05"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "01 : "), seen.end()) << "typed letter by letter";
    EXPECT_EQ(world->sceneName(), "mainmenu");
}

TEST(EndingText, RecordTextKeepsTwoDigitsAndDropsFractions) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00 : 00 : 00"}, Case{59, "00 : 00 : 59"}, Case{3600, "01 : 00 : 00"},
                          Case{3725.5f, "01 : 02 : 05"}, Case{100 * 3600 + 9, "100 : 00 : 09"}})
        EXPECT_EQ(Ending::RecordText(c.seconds), c.text) << c.seconds;
    // The full text "100 : 00 : 19" has 13 characters, so a cut at 12 loses the last digit.
    EXPECT_EQ(Ending::RecordText(100 * 3600 + 19).substr(0, 12), "100 : 00 : 1")
        << "the typed part is 12 long";
}

// Both objects start 0.01 past their limit, so the first frame must wrap them to the opposite
// side. The second shows the direction: a positive speed drifts left, a negative one right.
TEST_F(FrontEndTest, DriftingDecorationWrapsAtItsEdges) {
    auto& scenery = world->createObject("S");
    auto& cloud = world->createObject("cloud", &scenery);
    auto* c = cloud.addComponent<mainmenuObj>();
    c->speed = 1;
    cloud.transform().setLocalPosition({-2.21f, 1, 0});
    auto& runner = world->createObject("runner", &scenery);
    auto* r = runner.addComponent<mainmenuObj>();
    r->isCloud = false;
    r->speed = -1;
    runner.transform().setLocalPosition({2.51f, 0.5f, 0});
    world->frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(cloud.transform().localPosition().x, 2.2f);
    EXPECT_FLOAT_EQ(runner.transform().localPosition().x, -2.5f);
    world->frame(1 / 60.0f);
    EXPECT_LT(cloud.transform().localPosition().x, 2.2f);
    EXPECT_GT(runner.transform().localPosition().x, -2.5f);
}

// A menu met with the keys: the focus frame is on its first button from the start, and one Enter presses it
// (it once took two: the first only showed the frame).
TEST_F(FrontEndTest, OneEnterPressesTheFocusedFirstButtonOfAMenu) {
    user.Init();
    user.SetFirstRun();
    for (const char* scene : {"mainmenu", "gamemenuscene"}) {
        SCOPED_TRACE(scene);
        open(scene);
        world->frame(1 / 60.0f);
        UIFocus& focus = UISystem::of(*world)->focus();
        // The focus may be empty or on a control that is no button; the cast gives null for both.
        auto* first = dynamic_cast<Button*>(focus.current());
        ASSERT_NE(first, nullptr) << "nothing focused";
        EXPECT_TRUE(focus.visible());
        int clicks = 0;
        // Added beside the button's own handlers, so it counts presses without replacing what the
        // button does.
        first->onClick.add([&] { ++clicks; });
        key(Key::Enter);
        EXPECT_EQ(clicks, 1) << first->behaviour().gameObject().name();
    }
}

// Escape is "back" everywhere: it answers each panel of the main menu with its own BACK (or NO), leaves
// the main menu for the title, and on the title asks before the game quits.
TEST_F(FrontEndTest, EscapeGoesBackFromEveryPanelAndAsksBeforeQuitting) {
    user.Init();
    user.SetFirstRun();
    open("gamemenuscene");
    std::vector<std::string> backs;
    for (const char* name : {"OptionUI/BackBtn2", "InAppUI/BackBtn3", "InitialUI/NoBtn", "BottomUI/BackBtn1"}) {
        GameObject* go = nullptr;
        // Goes through all objects because find() skips the panels still inactive. Only the last
        // part of the path is compared, so "OptionUI/BackBtn2" matches any object named BackBtn2;
        // these names must stay unique in the scene.
        for (GameObject* o : world->allObjects())
            if (std::string(name).ends_with("/" + o->name())) go = o;
        ASSERT_NE(go, nullptr) << name;
        go->getComponent<Button>()->onClick.add([&backs, name] { backs.push_back(name); });
    }
    // Opens a panel if one is named, then presses Escape. The full second on either side lets the
    // slides finish, so the key meets a panel at rest.
    auto escapeAfter = [&](const char* opener) {
        if (opener) tap(opener);
        seconds(1);
        key(Key::Escape);
        seconds(1);
    };
    escapeAfter("BottomUI/OptionsBtn");
    escapeAfter("BottomUI/InAppBtn");
    // Opened without an Escape, because the options must stay open beneath the question that comes
    // next.
    tap("BottomUI/OptionsBtn");
    seconds(1);
    escapeAfter("OptionUI/InitialBtn");  // "START OVER?" answered NO ...
    EXPECT_EQ(user.LoadFirstRun(), 1);
    escapeAfter(nullptr);                // ... then the options closed
    escapeAfter(nullptr);                // and the main menu itself left
    // The order matters: the options' BACK appears twice, the second time only after NO has
    // answered the question above it.
    EXPECT_EQ(backs, (std::vector<std::string>{"OptionUI/BackBtn2", "InAppUI/BackBtn3", "InitialUI/NoBtn",
                                               "OptionUI/BackBtn2", "BottomUI/BackBtn1"}));
    EXPECT_EQ(world->sceneName(), "mainmenu");

    key(Key::Escape);
    ASSERT_NE(find("QuitUI"), nullptr);
    key(Key::Escape);  // NO
    EXPECT_EQ(find("QuitUI"), nullptr);
    EXPECT_FALSE(backend.quitRequested());
    key(Key::Escape);
    key(Key::Enter);  // the focus is on NO: a slip of Enter keeps the game
    EXPECT_EQ(find("QuitUI"), nullptr);
    key(Key::Escape);
    // YES is tapped with the mouse, since Enter would press NO. The backend only notes the
    // request, so the test can read it and go on.
    tap("QuitUI/YesBtn");
    EXPECT_TRUE(backend.quitRequested());
}

}  // namespace
}  // namespace hl::test
