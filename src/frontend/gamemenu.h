#pragma once
// The main menu: shows the saved progress (level, lives, total time, a picture of the current world), starts
// the game, and opens the options (music and sound switches and volumes, starting over), the credits, the
// leaderboards, the rewarded advertisement, the purchase panel and the bonus-life roulette.
//
// Four views: main (main panel and bottom bar in place), options (options panel in, the others out),
// start-over confirmation (options out, confirmation in) and purchases (main panel and bar hidden, the
// purchase panel shown). Leaving the menu fades to black and loads the next scene 0.5 s later.

#include <array>
#include <string>
#include <vector>

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_sprite.h"
#include "state/user_data.h"

namespace hl {

class RewardAdManager;

class gamemenu final : public Script<gamemenu> {
  public:

    Ref<Label> lifeLb, stageLb, timeLb;
    Ref<Button> optionsBtn, leaderboardsBtn, startBtn, backBtn1, backBtn2, creditsBtn, yesBtn, noBtn,
        initalBtn, adsBtn, backBtn3, inappBtn;
    Ref<Button> controlsBtn;  ///< opens the controls page (controls_page.h); clicks like the options' others
    Ref<Toggle> soundToggle, musicToggle;
    Ref<Slider> musicSlider, soundSlider;
    Ref<GameObject> mainUI, optionUI, bottomUI, initialUI, rewardUI, inappUI;
    Ref<GameObject> choiceLifePanel;
    Ref<Label> bonusLifeLb, rewardLb;
    Ref<GameObject> bonusLife;
    std::array<Ref<GameObject>, 4> screenObj;
    std::array<Ref<UISprite>, 4> screenSprite;
    Ref<RewardAdManager> rewardAdManager;
    AudioClipRef snd_life;

    UserData user;
    int user_current_world = 1, user_current_level = 1;
    float user_total_time = 0;
    bool user_music = false, user_sound = false;
    int choiceNumber = 0;
    Vec3 bonus_pos{};
    std::vector<TweenPosition*> tween_pos;
    Ref<GameObject> bgm_obj;

    static void describe(ClassBuilder<gamemenu>& c);

    void onCreate() override;
    void onStart() override;

    void OnClickStart();
    void OnClickOption();
    void OnClickLeaderboard();
    void OnClickBack1();
    void OnClickBack2();
    void OnChangeSound();
    void OnChangeMusic();
    void OnClickCredits();
    void OnClickInitial();
    void OnClickYes();
    void OnClickNo();
    void OnClickAds();
    void OnChangeMusicVolume();
    void OnChangeSoundVolume();
    void OnClickInApp();
    void OnClickBack3();

    void InitScreen();
    void LoadVolume();
    void LoadButtonSound();

    void SendReward();
    void ChoiceLife(int choice_number);
    Sequence CheckChoiceLife();

    Sequence WaitStart();
    Sequence WaitCredits();
    Sequence WaitBack1();
    Sequence MoveBack();

    /// The sprite a world picture shows for a level: "screenshot" + world-level, or, while the art has no
    /// such picture, the world's block tile.
    static std::string ScreenSpriteFor(int world, int level);
    /// The sprite of a level's own picture, whether it exists or not.
    static std::string LevelPictureName(int world, int level);

  private:
    void SetMenuButtons(bool enabled);
    void ShowTime(float seconds);
};

}  // namespace hl
