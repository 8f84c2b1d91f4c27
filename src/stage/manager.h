#pragma once
// The stage manager on the scene object "GameManager" of every level scene. It owns the level's life from the
// loading panel to the end: it fills the display, holds the player while the ready panel shows, starts the
// music, counts the level time down, turns earned coins into saved lives, runs the three ends of a level
// (stage clear, all clear, game over) and the pause panel's and end panels' buttons.
//
// The class is large by its rules, so its code lives in one file per concern:
//   manager_setup.cpp    creation, set-up before the first frame, ReadyGame, DOCountdown, CheckMoney
//   manager_ends.cpp     CheckChoiceLife, StageClear, StageAllClear, GameOver
//   manager_buttons.cpp  the five button actions and the pause when the app loses focus
//
// The run-wide fields (state, currentMoney, totalMoney, sfxVolume, increaseLife, increaseMoney, isSound,
// isMusic) are the statics of ManagerRunState and read as manager::state and so on.

#include <string>
#include <vector>

#include "frame/game_object.h"
#include "frame/script.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "state/run_state.h"
#include "state/speed_run.h"
#include "state/user_data.h"

namespace hl {

class manager final : public Script<manager>, public ManagerRunState {
  public:
    // --- supplied by the scene -----------------------------------------------------------------------------
    Ref<GameObject> player;
    /// Seconds the level timer starts from.
    float startTime = 150;
    AudioClipRef snd_count, snd_button, snd_firework;
    Ref<GameObject> timeIcon;
    Ref<Label> timeLb2, moneyLb2, lifeLb2, levelLb;
    Ref<GameObject> loading_text;
    Ref<GameObject> loadingPanel, loadingObj, readyObj;
    Ref<GameObject> bottomRight, bottomLeft, topLeft;
    Ref<GameObject> pause_obj, left_obj, right_obj, jump_obj, top_left_obj;
    /// Resting heights of the controls; the stage clear slides them 5 units out of view from there.
    float left_y = 0, right_y = 0, jump_y = 0, top_left_y = 0, top_right_y = 0;
    Ref<GameObject> lifeObj;
    Ref<GameObject> pausePanel, stageclearPanel, gameoverPanel;
    /// Templates of the clear celebration and the fireworks.
    Ref<GameObject> cerimoni, firework;
    Ref<Label> totalTimeLb, levelTimeLb;
    Ref<Button> pauseBtn1, homeBtn1, homeBtn2, homeBtn3, nextBtn, restartBtn1, restartBtn3, resumeBtn;
    Ref<GameObject> blackScreen, camera2d;
    /// The HUD's own level and life labels (the loading panel has levelLb and lifeLb2). The life label
    /// follows the lives earned during the level.
    Ref<Label> hudLevelLb, hudLifeLb;
    /// The in-level game-over panel's count of the lives left.
    Ref<Label> livesLeftLb;
    /// Pressed by the pause keys while the ready panel shows (a key-only control on it), and the note that
    /// says the level will open paused.
    Ref<Button> pauseSoonBtn;
    Ref<GameObject> pauseSoonObj;
    /// The clear panel's split against the best, shown with the speed-run timer on, and the mark shown there
    /// when the run is played with an assist.
    Ref<Label> splitLb, assistMarkLb;
    /// The HUD's speed-run timer, shown with its option on.
    Ref<GameObject> speedRunTimer;

    // --- working state -------------------------------------------------------------------------------------
    UserData user;
    int user_current_world = 1, user_current_level = 1, user_current_money = 0, user_total_life = 0;
    float user_total_time = 0;
    /// Whole seconds of level time counted so far.
    float currentTime = 0;
    /// startTime - currentTime, never below 0.
    float timeRemaining = 0;
    /// The time scale while the level runs.
    float scaleTime = 0.85f;
    AudioClipRef snd_bgm, snd_clear, snd_gameover, snd_life;
    /// The game over has begun; a second one does nothing.
    bool isPlayed = false;
    /// The player is out of sight (fallen below 0) or the time is up, seen by the game over.
    bool isPaused = false;
    std::vector<Ref<GameObject>> enemy_objects, object_objects, bullet_objects, create_objects;
    std::vector<Ref<AudioSource>> allAudioSources;
    /// Cleared by the buttons; nothing reads it.
    float temp_time = 0;

    static void describe(ClassBuilder<manager>& c);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Timed sequences, started and stopped by name.
    Sequence ReadyGame();
    Sequence DOCountdown();
    Sequence CheckMoney();
    Sequence CheckChoiceLife();
    Sequence StageClear();
    Sequence StageAllClear();
    Sequence GameOver();
    void SendGameOver();

    // Button actions.
    void OnClickPause();
    void OnClickResume();
    void OnClickHome();
    void OnClickRestart();
    void OnClickNext();
    /// A pause key during the ready panel: the level opens paused (pressed again, it does not).
    void OnClickPauseSoon();

    /// The source the level music plays on (on "GameManager"), or nullptr.
    AudioSource* musicSource() const;
    /// The level is being played: past the ready panel, not ended. The focus pause only acts then.
    bool playing() const { return running_ && !ended_; }
    /// Game seconds of this attempt as played, to the frame: from the end of the ready panel to the flag or
    /// the game over (the countdown's currentTime counts whole seconds begun). 0 before the level runs.
    double levelSeconds() const;
    /// The run's time as played: the finished attempts of the run before this level, and this one.
    double gameSeconds() const { return runClockAtStart_ + levelSeconds(); }
    /// The assists this level is played with (read from the record when it starts).
    const Assists& assists() const { return assists_; }

  private:
    void bindButtons();
    void setClickSounds(bool on, float volume);
    void setTouchAreas(bool on);
    void setGroups(bool on);
    /// Pauses the level music and plays the end jingle `clip` through the sound-effects player.
    void silenceMusic(const AudioClipRef& clip);
    void playSfx(const AudioClipRef& clip);
    void playAtManager(const AudioClipRef& clip);
    void leaveThroughBlackScreen();
    /// The speed-run side of a clear: the run clock goes on, the split is kept and shown against the best.
    /// Returns the split.
    float recordClearSplit();
    static void setActive(const Ref<GameObject>& go, bool on) {
        if (go) go->setActive(on);
    }

    bool running_ = false;  // ReadyGame has let the player go
    bool ended_ = false;    // a clear or a game over has begun
    bool paused_ = false;   // the pause panel is up
    bool pauseSoon_ = false;  // a pause key came during the ready panel

    SpeedRunRecord speedRun_;
    Assists assists_;
    double levelStartedAt_ = 0;  // game time when the ready panel let the player go
    double levelEndedAt_ = -1;   // game time of the flag or the game over; -1 while the level runs
    double runClockAtStart_ = 0;
};

}  // namespace hl
