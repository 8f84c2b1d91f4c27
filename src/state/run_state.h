#pragma once
// The run-wide state: a few static fields that carry the level being played across scene loads and between
// the scripts of one level. They live as long as the process; nothing resets them on a scene load except what
// the stage manager does when a level scene is created.
//
// The stage scripts `manager` and `loading` inherit these fields, so the game reads them as manager::state,
// manager::currentMoney and loading::str.

#include <string>

namespace hl {

struct ManagerRunState {
    /// The stage state. The game assigns INGAME, LOST and END; the rules test only for LOST.
    enum class STATE { CLEAR = 0, INGAME = 1, LOST = 2, END = 3, ALLCLEAR = 4, CHOICELIFE = 5 };

    /// State of the level being played.
    static inline STATE state = STATE::INGAME;
    /// Coins toward the next life during the level, 0 to 99; loaded from the record when a level starts.
    static inline int currentMoney = 0;
    /// Coins collected in the current attempt at the level.
    static inline int totalMoney = 0;
    /// Volume of every sound effect, 0 to 1; loaded from the record when a level starts.
    static inline float sfxVolume = 0.0f;
    /// An extra life has been earned and not yet counted.
    static inline bool increaseLife = false;
    /// The coin count changed and the coin label is not yet updated.
    static inline bool increaseMoney = false;
    /// Sound effects play.
    static inline bool isSound = true;
    /// Level music plays.
    static inline bool isMusic = true;

    /// Pays `coins` collected at once (a coin 1, a coin box 2). Reaching 100 toward the next life earns one
    /// and starts the count again: exactly 100 becomes 0, past 100 (99 + 2) becomes 1.
    static void PayCoins(int coins);
};

class StageData {
  public:
    /// World number of the background art (world<N>_bgA and so on).
    static inline int worldStage = 1;
    /// Level chosen on the developer test screen; the game does not read it.
    static inline int level = 1;
    /// Kept for the developer test screen; the game does not read them.
    static inline float sound_volumn = 0.0f;
    static inline float music_volumn = 0.0f;
};

struct LoadingRunState {
    /// Name of the scene that the loading screen opens next ("1-1" to "8-10").
    static inline std::string str;
};

/// Puts every run-wide field back to its value at process start. For tests that play several cases in one
/// process; the game itself never calls it.
void ResetRunState();

}  // namespace hl
