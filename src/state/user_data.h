#pragma once
// The user record: the player's progress and settings under the keys "ArcadeLocal" + a key name.
//
// UserData keeps no values of its own, only the key names; every call goes straight to a key-value store
// (the shared one unless a test hands in another), so any number of instances are equivalent. Within a run,
// values are returned as they were set. A record read from disk is another matter: a hand-edited or damaged
// file can hold a world of 0 or a time of nan, and the game opens it with checkRanges(), which puts each value
// back into its range so no player is stuck.

#include <string>
#include <string_view>

#include "state/key_value_store.h"

namespace hl {

/// a + b, held at the int limits instead of wrapping: the totals of a long-played record.
int addSaturating(int a, int b);

class UserData {
  public:
    static constexpr std::string_view keylocal = "ArcadeLocal";

    static constexpr std::string_view s_key_current_world = "CurrentWorld";
    static constexpr std::string_view s_key_current_level = "CurrentLevel";
    static constexpr std::string_view s_key_current_money = "CurrentMoney";
    static constexpr std::string_view s_key_total_life = "TotalLife";
    static constexpr std::string_view s_key_total_time = "TotalTime";
    static constexpr std::string_view s_key_total_money = "TotalMoney";
    static constexpr std::string_view s_key_music = "Music";
    static constexpr std::string_view s_key_sound = "Sound";
    static constexpr std::string_view s_key_music_volume = "MusicVolume";
    static constexpr std::string_view s_key_sound_volume = "SoundVolume";
    static constexpr std::string_view s_key_music_num = "MusicNumber";
    static constexpr std::string_view s_key_clear_time = "ClearTime";
    static constexpr std::string_view s_key_best_time = "BestTime";
    static constexpr std::string_view s_key_clipcast = "Clipcast";
    static constexpr std::string_view s_key_clipcast_support = "ClipcastSupport";
    static constexpr std::string_view s_key_first_run = "FirstRun";
    /// 1: the level's best run shows as a ghost while it is played (the options' GHOST switch).
    static constexpr std::string_view s_key_ghost = "Ghost";

    /// Works on the shared store.
    UserData();
    explicit UserData(KeyValueStore& store);

    /// Writes the starting value of every key but "FirstRun": progress and settings alike, the speed-run
    /// timer, assists and splits too (SpeedRunRecord::Reset).
    void Init();
    /// Replaces each stored value outside its key's range with the nearest valid value (a number that is not
    /// one, nan or infinity, or a value of the wrong type, with the starting value) and logs each replacement
    /// with its key. Missing keys stay missing; keys the game does not know are left alone. Returns how many
    /// values were replaced.
    int checkRanges();
    void SetFirstRun();
    /// The first start's set-up (the starting values and the "FirstRun" flag) when the record has never had
    /// it; true when it ran. Whatever starts the game first runs it, so a later start never runs it again over
    /// progress already made.
    bool EnsureFirstRun();

    void SetCurrentWorld(int value);
    void SetCurrentLevel(int value);
    void SetCurrentMoney(int value);
    void SetTotalLife(int value);
    void SetTotalTime(float value);
    void SetTotalMoney(int value);
    /// 1 when `value` is 1, else 0.
    void SetMusic(int value);
    void SetSound(int value);
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void SetMusicNumber(int value);
    void SetClearTime(float value);
    void SetBestTime(float value);
    void SetClipcast(int value);
    void SetClipcastSupport(int value);
    void SetGhost(int value);  ///< 1 on, anything else off

    // A missing key reads as its starting value (lives 10, world 1, level 1; 0 for the rest).
    int LoadFirstRun() const;
    int LoadClipcastSupport() const;
    int LoadClipcast() const;
    float LoadBestTime() const;
    float LoadClearTime() const;
    int LoadCurrentWorld() const;
    int LoadCurrentLevel() const;
    int LoadCurrentMoney() const;
    int LoadTotalLife() const;
    float LoadTotalTime() const;
    int LoadTotalMoney() const;

    // These take the store's own default for a missing key, so before the first start sound and music read
    // as off and both volumes as 0.
    /// True exactly when the stored value is 1.
    bool LoadSound() const;
    bool LoadMusic() const;
    int LoadMusicNumber() const;
    float LoadMusicVolume() const;
    float LoadSoundVolume() const;
    /// On unless switched off: a missing key reads as on.
    bool LoadGhost() const;

  private:
    static std::string key(std::string_view name);
    int loadInt(std::string_view name, int missing) const;
    float loadFloat(std::string_view name, float missing) const;

    KeyValueStore* store_;
};

}  // namespace hl
