/*
 * Changes the shared static run fields: one function pays in coins and raises flags for other code
 * to act on, the other restores the starting values.
 */
#include "state/run_state.h"

namespace hl {

void ManagerRunState::PayCoins(int coins) {
    // Nothing is paid for zero or less, and increaseMoney is left as it was.
    if (coins <= 0) return;
    currentMoney += coins;
    // Unlike currentMoney, this total does not start again at 100.
    totalMoney += coins;
    if (currentMoney == 100) {
        currentMoney = 0;
        increaseLife = true;
    } else if (currentMoney > 100) {
        currentMoney = 1;
        increaseLife = true;
    }
    increaseMoney = true;
}

void ResetRunState() {
    ManagerRunState::state = ManagerRunState::STATE::INGAME;
    ManagerRunState::currentMoney = 0;
    ManagerRunState::totalMoney = 0;
    ManagerRunState::sfxVolume = 0.0f;
    ManagerRunState::increaseLife = false;
    ManagerRunState::increaseMoney = false;
    ManagerRunState::isSound = true;
    ManagerRunState::isMusic = true;
    StageData::worldStage = 1;
    StageData::level = 1;
    StageData::sound_volumn = 0.0f;
    StageData::music_volumn = 0.0f;
    LoadingRunState::str.clear();
}

}  // namespace hl
