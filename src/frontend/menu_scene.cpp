// The main menu scene "gamemenuscene": the world backdrop, the main panel with the progress, the bottom bar,
// the options and start-over panels, the shop, the bonus-life roulette and the reward banner.

#include "frame/log.h"
#include "frame/world.h"
#include "frontend/run_options.h"
#include "frontend/ChoiceLife.h"
#include "frontend/controls_page.h"
#include "frontend/front_end_scenes.h"
#include "frontend/gamemenu.h"
#include "frontend/menu_layout.h"
#include "frontend/play_options.h"
#include "game/scene_names.h"
#include "game/sound_effects.h"
#include "platform/services/purchase_button.h"
#include "platform/services/services_config.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite_animation.h"
#include "services/GameServiceManager.h"
#include "services/IAPScript.h"
#include "services/RewardAdManager.h"
#include "state/user_data.h"

namespace hl {
namespace {

using namespace widgets;

// Text() builds the label, then the pivot and alignment are changed so that `at` marks its left
// edge. A number that gains digits grows to the right, away from the icon beside it.
Label& LeftText(World& w, GameObject* parent, std::string name, Vec2 at, std::string text, int scale,
                Color color = kInk, int depth = 2) {
    Label& lb = Text(w, parent, std::move(name), at, std::move(text), scale, color, depth);
    lb.pivot = UIPivot::Left;
    lb.alignment = TextAlignment::Left;
    return lb;
}

/// A switch whose plain look is "on" and whose ticked look is "off": the menu's toggles are ticked when
/// sound or music is off.
Toggle& OffSwitch(World& w, GameObject* parent, std::string name, Vec2 at) {
    Toggle& t = Switch(w, parent, std::move(name), at, 2);
    t.gameObject().getComponent<UISprite>()->spriteName = "ui_toggle_on";
    t.checkmark->getComponent<UISprite>()->spriteName = "ui_toggle_off";
    return t;
}

// Must run before the other panel builders that use its results: BuildShop() copies menu.lifeLb,
// BuildOptions() looks up the assist mark under MainUI, and BuildRunOptions() is given
// menu.mainUI.
void BuildMainPanel(World& w, gamemenu& menu) {
    GameObject& main = Node(w, nullptr, "MainUI", {0, 0});
    // Panels are placed in half-heights, their children in canvas pixels. Here 0.55 and 0.5 become
    // 1.98 and 1.8 world units, or 198 and 180 pixels from the centre.
    PlacePanel(main, 0.55f, 0.5f);
    menu.mainUI = &main;
    Box(w, &main, "Card", {0, 0}, "ui_panel", {528, 288}, 1);
    menu.stageLb = &Text(w, &main, "StageLb", {0, 96}, "LEVEL 1-1", 5, kGold, 2);
    Picture(w, &main, "LifeIcon", {-200, 30}, "hud_life", 2, 2);
    menu.lifeLb = &LeftText(w, &main, "LifeLb", {-170, 30}, "10", 4);
    Picture(w, &main, "TimeIcon", {10, 30}, "hud_clock", 2, 2);
    menu.timeLb = &LeftText(w, &main, "TimeLb", {40, 30}, "00 : 00 : 00", 3);
    AddRunAssistMark(w, main, {40, -2});
    menu.startBtn =
        &CaptionButton(w, &main, "StartBtn", {0, -80}, "START", "ui_button_green", 2, 2, "ui_icon_play");

    // Title and world picture stand left of the panel and travel with it.
    Picture(w, &main, "Logo", {-530, 118}, "title_logo", 1, 2);
    const char* worlds[] = {"WORLDS 1-2", "WORLDS 3-4", "WORLDS 5-6", "WORLDS 7-8"};
    // The four pictures stand on the same spot, so only one should be shown at a time. Picture i
    // stands for worlds 2i + 1 and 2i + 2, so i = 2 is worlds 5 and 6. The "Screen" sprite has no
    // name yet; the menu holds a reference to it for setting one.
    for (int i = 0; i < 4; ++i) {
        GameObject& pic = Node(w, &main, "ScreenObj" + std::to_string(i), {-530, -60});
        Box(w, &pic, "Frame", {0, 0}, "ui_panel", {288, 240}, 1);
        menu.screenSprite[size_t(i)] = &Picture(w, &pic, "Screen", {0, 18}, "", 4, 2);
        Text(w, &pic, "Name", {0, -88}, worlds[i], 3, kInk, 2);
        menu.screenObj[size_t(i)] = &pic;
    }
}

void BuildBottomBar(World& w, gamemenu& menu, GameObject& menuObj) {
    GameObject& bar = Node(w, nullptr, "BottomUI", {0, 0});
    PlacePanel(bar, 0, -0.7f);
    menu.bottomUI = &bar;
    const float step = 204;
    // Centres six buttons: the first stands at -2.5 * 204 = -510 and the last at 510. Adding or
    // removing a button means changing the 2.5 as well.
    float x = -2.5f * step;
    // Moves x on after each button, so the order of the calls below is the order on screen from
    // left to right.
    auto next = [&](const char* name, const char* caption, const char* sprite, const char* icon) -> Button& {
        Button& b = CaptionButton(w, &bar, name, {x, 0}, caption, sprite, 2, 2, icon);
        x += step;
        return b;
    };
    menu.optionsBtn = &next("OptionsBtn", "OPTIONS", "ui_button", "ui_icon_options");
    menu.leaderboardsBtn = &next("LeaderboardsBtn", "RANKS", "ui_button", "ui_icon_leaderboard");
    menu.adsBtn = &next("AdsBtn", "+3 LIVES", "ui_button_green", "ui_icon_ad");
    menu.inappBtn = &next("InAppBtn", "SHOP", "ui_button", "ui_icon_shop");
    Button& bonus = next("BonusBtn", "BONUS", "ui_button_green", "hud_life");
    // Bound here by object and method name, because gamemenu has no field for this button.
    bonus.onClick.add(menuObj, "CheckChoiceLife");
    menu.backBtn1 = &next("BackBtn1", "TITLE", "ui_button_red", "ui_icon_home");
    menu.backBtn1->controlName = "back";
}

void BuildOptions(World& w, gamemenu& menu) {
    GameObject& opt = Node(w, nullptr, "OptionUI", {0, 0});
    // y = 2 is 7.2 world units up, while the top edge of the screen is at 3.6, so the panel waits
    // out of sight until it is moved in.
    PlacePanel(opt, -0.3f, 2);
    menu.optionUI = &opt;
    Box(w, &opt, "Card", {0, 0}, "ui_panel", {672, 480}, 1);
    Picture(w, &opt, "Icon", {-150, 190}, "ui_icon_options", 2, 2);
    Text(w, &opt, "Title", {10, 190}, "OPTIONS", 4, kGold, 2);
    Picture(w, &opt, "MusicIcon", {-270, 100}, "ui_icon_music", 2, 2);
    LeftText(w, &opt, "MusicName", {-240, 100}, "MUSIC", 3);
    menu.musicToggle = &OffSwitch(w, &opt, "MusicToggle", {-60, 100});
    menu.musicSlider = &VolumeSlider(w, &opt, "MusicSlider", {20, 100}, 2);
    Picture(w, &opt, "SoundIcon", {-270, 20}, "ui_icon_sound", 2, 2);
    LeftText(w, &opt, "SoundName", {-240, 20}, "SOUND", 3);
    menu.soundToggle = &OffSwitch(w, &opt, "SoundToggle", {-60, 20});
    menu.soundSlider = &VolumeSlider(w, &opt, "SoundSlider", {20, 20}, 2);
    menu.creditsBtn = &CaptionButton(w, &opt, "CreditsBtn", {-215, -85}, "CREDITS", "ui_button", 2, 2);
    menu.initalBtn = &CaptionButton(w, &opt, "InitialBtn", {215, -85}, "START OVER", "ui_button_red", 2, 2);
    // The controls page is its own screen (controls_page.h); the options only open it.
    menu.controlsBtn = &CaptionButton(w, &opt, "ControlsBtn", {0, -85}, "CONTROLS", "ui_button", 2, 2);
    // The page is built under the options panel, and the press goes to the page's own object
    // rather than to the menu.
    menu.controlsBtn->onClick.add(BuildControlsPage(w, opt).gameObject(), "OnClickControls");
    menu.backBtn2 = &CaptionButton(w, &opt, "BackBtn2", {-160, -180}, "BACK", "ui_button", 2, 2, "ui_icon_back");
    menu.backBtn2->controlName = "back";
    Button& more = CaptionButton(w, &opt, "PlayOptionsBtn", {160, -180}, "TIMER & ASSISTS", "ui_button", 2, 2);
    // The page builder receives its opening button, so this function adds no click handler to it.
    BuildPlayOptionsPage(w, opt, more);
    opt.setActive(false);

    GameObject& init = Node(w, nullptr, "InitialUI", {0, 0});
    // Waits below the screen, as the options wait above it, but is left active.
    PlacePanel(init, 0.5f, -2);
    menu.initialUI = &init;
    Box(w, &init, "Card", {0, 0}, "ui_panel", {576, 288}, 1);
    Text(w, &init, "Title", {0, 90}, "START OVER?", 4, kGold, 2);
    Text(w, &init, "Note", {0, 25}, "PROGRESS, RECORD AND SETTINGS\nGO BACK TO THE START", 2, kInk, 2);
    menu.yesBtn = &CaptionButton(w, &init, "YesBtn", {-120, -80}, "YES", "ui_button_red", 2, 2);
    menu.noBtn = &CaptionButton(w, &init, "NoBtn", {120, -80}, "NO", "ui_button_green", 2, 2);
    menu.noBtn->controlName = "back";
    // Starting over leaves no run to mark.
    if (GameObject* mark = w.find("MainUI/RunAssistMark"))
        menu.yesBtn->onClick.add([mark = Ref<GameObject>(mark)] {
            // The reference is tested at the moment of the press, because the mark may be gone by
            // then.
            if (mark) mark->setActive(false);
        });
}

// Builds one purchase button for each product the shop can reward. The life label is copied from
// the menu, so the main panel must already exist.
void BuildShop(World& w, gamemenu& menu, GameObject& menuObj) {
    GameObject& shop = Node(w, nullptr, "InAppUI", {0, 0});
    menu.inappUI = &shop;
    Box(w, &shop, "Card", {0, 0}, "ui_panel", {720, 528}, 1);
    Picture(w, &shop, "Icon", {-150, 205}, "ui_icon_shop", 2, 2);
    Text(w, &shop, "Title", {20, 205}, "LIFE PACKS", 4, kGold, 2);
    Text(w, &shop, "Note", {0, 150}, "LIFE PACKS ARE FREE IN THIS VERSION", 2, kInk, 2);
    auto* iap = shop.addComponent<IAPScript>();
    iap->lifeLb = menu.lifeLb;
    float y = 70;
    for (const ProductInfo& p : ServicesConfig::current().products) {
        // The number of lives picks the handler: a product with 250 lives calls "Reward250" on
        // IAPScript. A new pack size therefore needs a method of that name registered there.
        const std::string method = "Reward" + std::to_string(p.lives);
        // Checked before the button is made and before y moves, so a refused product leaves no gap
        // in the column.
        if (!iap->classInfo().method(method)) {
            Log::error("services.json: product '" + p.id + "' gives " + std::to_string(p.lives) +
                       " lives, but the shop rewards only 100, 250 or 500; it is not offered");
            continue;
        }
        Button& b = CaptionButton(w, &shop, "Buy" + std::to_string(p.lives), {0, y}, p.title,
                                  "ui_button_green", 2.5f, 2, "hud_life");
        auto* pb = b.gameObject().addComponent<PurchaseButton>();
        pb->productId = p.id;
        // Both results go to the shop object, because IAPScript sits on it.
        pb->onPurchaseComplete.add(shop, method);
        pb->onPurchaseFailed.add(shop, "Failed");
        // Three packs stand at 70, -30 and -130. BACK is at -215, so a fourth at this spacing
        // would land on it.
        y -= 100;
    }
    menu.backBtn3 =
        &CaptionButton(w, &shop, "BackBtn3", {0, -215}, "BACK", "ui_button", 2, 2, "ui_icon_back");
    menu.backBtn3->controlName = "back";
    menu.backBtn3->onClick.add(menuObj, "OnClickBack3");
    shop.setActive(false);
}

// Builds the roulette panel, hidden at first, and the reward banner. The banner is a root object
// of its own, so it can appear while the roulette is switched off.
void BuildChoicePanel(World& w, gamemenu& menu, GameObject& menuObj) {
    GameObject& panel = Node(w, nullptr, "ChoiceLifePanel", {0, 0});
    menu.choiceLifePanel = &panel;
    // Larger than the canvas and at depth 10, above the panels' depths of 1 and 2, so it covers
    // the menu behind the roulette. Its trigger gives presses on the veil a target of their own,
    // and selectable is off so that key selection skips it.
    Box(w, &panel, "Veil", {0, 0}, "ui_panel", {3200, 1800}, 10, {0.35f, 0.3f, 0.45f, 0.9f})
        .gameObject()
        .addComponent<EventTrigger>()
        ->selectable = false;
    Box(w, &panel, "Card", {0, 10}, "ui_panel", {576, 432}, 11);
    Text(w, &panel, "Title", {0, 170}, "BONUS LIVES", 4, kGold, 12);
    GameObject& roll = Node(w, &panel, "ChoiceButton", {-60, 20});
    roll.transform().setLocalScale({3, 3, 1});
    auto* picture = roll.addComponent<UISprite>();
    picture->spriteName = "choiceLife0";
    picture->depth = 12;
    auto* anim = roll.addComponent<UISpriteAnimation>();
    // Three pictures at 12 per second make a full round every quarter of a second.
    anim->frames = {"choiceLife0", "choiceLife1", "choiceLife2"};
    anim->framesPerSecond = 12;
    roll.addComponent<EventTrigger>();
    // A second sprite one depth above the rolling picture. The button targets this one, so the
    // chosen picture is kept apart from the sprite the animation keeps changing.
    GameObject& chosen = w.createObject("Chosen", &roll);
    auto* chosenSprite = chosen.addComponent<UISprite>();
    chosenSprite->depth = 13;
    auto* btn = roll.addComponent<Button>();
    btn->tweenTarget = chosenSprite;
    // The press is the trigger's; this button only keeps the chosen picture, so keys and pointers pass it by.
    btn->selectable = false;
    btn->pointerTarget = false;
    Text(w, &panel, "Hint", {0, -130}, "PRESS TO STOP THE ROULETTE", 2, kInk, 12);

    GameObject& bonus = Node(w, &panel, "BonusLife", {150, 20});
    bonus.transform().setLocalScale({3, 3, 1});
    bonus.addComponent<UISprite>()->spriteName = "hud_life";
    bonus.getComponent<UISprite>()->depth = 12;
    auto* rise = bonus.addComponent<TweenPosition>();
    // Read after Node() has placed the picture, so the rise starts from its real position and ends
    // 0.9 above it. Moving the picture later would need both ends set again.
    rise->from = bonus.transform().localPosition();
    rise->to = rise->from + Vec3{0, 0.9f, 0};
    rise->duration = 1;
    rise->method = Ease::OutQuad;
    // Off until a bonus is given; otherwise the rise would play without one.
    rise->setEnabled(false);
    menu.bonusLife = &bonus;
    // Made under the panel first, so its position is given in the panel's coordinates and not in
    // those of the picture, which is scaled by 3.
    menu.bonusLifeLb = &Text(w, &panel, "BonusLifeLb", {150, -50}, "", 4, kGold, 13);
    // The label rides with the picture.
    menu.bonusLifeLb->transform().setParent(&bonus.transform(), true);

    // Added after the animation, picture and button, because its fields point to them.
    auto* choice = roll.addComponent<ChoiceLife>();
    choice->anim = anim;
    choice->sprite = picture;
    choice->choiceButton = &roll;
    choice->choiceBtn = btn;
    choice->gamemenuObj = &menuObj;
    panel.setActive(false);

    GameObject& banner = Node(w, nullptr, "RewardUI", {0, 0});
    // -1.3 half-heights is -4.68 world units. The card is 96 pixels tall, so its top is at -4.2,
    // still below the screen's edge at -3.6. Depths 20 and 21 put it above the roulette when it
    // slides in.
    PlacePanel(banner, 0, -1.3f);
    menu.rewardUI = &banner;
    Box(w, &banner, "Card", {0, 0}, "ui_panel", {672, 96}, 20);
    menu.rewardLb = &Text(w, &banner, "RewardLb", {0, 2}, "", 3, kGold, 21);
}

// Creates the gamemenu component first with its references empty, then lets the builders fill them
// in. The order matters: the main panel comes before the options and the shop, and
// BuildRunOptions() dereferences optionUI and mainUI, so it must follow both of their builders.
void BuildMenuScene(World& w) {
    UserData user;
    // The backdrop follows the saved world, so the menu shows where the player has got to.
    BuildWorldBackdrop(w, user.LoadCurrentWorld());
    GameObject& menuObj = w.createObject("GameMenu");
    auto* menu = menuObj.addComponent<gamemenu>();
    menu->snd_life = ClipNamed("snd_life");

    BuildMainPanel(w, *menu);
    BuildBottomBar(w, *menu, menuObj);
    BuildOptions(w, *menu);
    BuildRunOptions(w, *menu->optionUI, *menu->mainUI);  // the ghost switch, watching a best run
    BuildShop(w, *menu, menuObj);
    BuildChoicePanel(w, *menu, menuObj);

    auto& ads = w.createObject("RewardAdManager");
    auto* ad = ads.addComponent<RewardAdManager>();
    ad->isTestMode = true;  // the local network serves the test unit to the registered test device
    // The two are linked both ways: the ad manager holds the menu's object, and the menu holds the
    // ad manager.
    ad->gamemenu = &menuObj;
    menu->rewardAdManager = ad;
    w.createObject("GameServiceManager").addComponent<GameServiceManager>();
}

}  // namespace

// Ties the builder to the scene's name, so loading scene::MainMenu builds this menu. It must be
// called before that scene is first loaded.
void RegisterMenuScene() {
    Scenes::add(std::string(scene::MainMenu), BuildMenuScene);
}

}  // namespace hl
