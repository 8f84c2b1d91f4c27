#include "state/user_data.h"

namespace hl {

UserData::UserData() : store_(&KeyValueStore::shared()) {}
UserData::UserData(KeyValueStore& store) : store_(&store) {}

std::string UserData::key(std::string_view name) {
    std::string k;
    k.reserve(keylocal.size() + name.size());
    k += keylocal;
    k += name;
    return k;
}

int UserData::loadInt(std::string_view name, int missing) const {
    std::string k = key(name);
    return store_->HasKey(k) ? store_->GetInt(k) : missing;
}

float UserData::loadFloat(std::string_view name, float missing) const {
    std::string k = key(name);
    return store_->HasKey(k) ? store_->GetFloat(k) : missing;
}

void UserData::Init() {
    SetCurrentWorld(1);
    SetCurrentLevel(1);
    SetCurrentMoney(0);
    SetTotalLife(10);
    SetTotalTime(0.0f);
    SetTotalMoney(0);
    SetMusic(1);
    SetSound(1);
    SetMusicVolume(0.5f);
    SetSoundVolume(0.7f);
    SetMusicNumber(1);
    SetClearTime(0.0f);
    SetBestTime(0.0f);
    SetClipcast(0);
    SetClipcastSupport(0);
}

bool UserData::EnsureFirstRun() {
    if (LoadFirstRun() == 1) return false;
    SetFirstRun();
    Init();
    return true;
}

void UserData::SetFirstRun() {
    store_->SetInt(key(s_key_first_run), 1);
}

void UserData::SetCurrentWorld(int value) {
    store_->SetInt(key(s_key_current_world), value);
}
void UserData::SetCurrentLevel(int value) {
    store_->SetInt(key(s_key_current_level), value);
}
void UserData::SetCurrentMoney(int value) {
    store_->SetInt(key(s_key_current_money), value);
}
void UserData::SetTotalLife(int value) {
    store_->SetInt(key(s_key_total_life), value);
}
void UserData::SetTotalTime(float value) {
    store_->SetFloat(key(s_key_total_time), value);
}
void UserData::SetTotalMoney(int value) {
    store_->SetInt(key(s_key_total_money), value);
}
void UserData::SetMusic(int value) {
    store_->SetInt(key(s_key_music), value == 1 ? 1 : 0);
}
void UserData::SetSound(int value) {
    store_->SetInt(key(s_key_sound), value == 1 ? 1 : 0);
}
void UserData::SetMusicVolume(float value) {
    store_->SetFloat(key(s_key_music_volume), value);
}
void UserData::SetSoundVolume(float value) {
    store_->SetFloat(key(s_key_sound_volume), value);
}
void UserData::SetMusicNumber(int value) {
    store_->SetInt(key(s_key_music_num), value);
}
void UserData::SetClearTime(float value) {
    store_->SetFloat(key(s_key_clear_time), value);
}
void UserData::SetBestTime(float value) {
    store_->SetFloat(key(s_key_best_time), value);
}
void UserData::SetClipcast(int value) {
    store_->SetInt(key(s_key_clipcast), value);
}
void UserData::SetClipcastSupport(int value) {
    store_->SetInt(key(s_key_clipcast_support), value);
}

int UserData::LoadFirstRun() const {
    return loadInt(s_key_first_run, 0);
}
int UserData::LoadClipcastSupport() const {
    return loadInt(s_key_clipcast_support, 0);
}
int UserData::LoadClipcast() const {
    return loadInt(s_key_clipcast, 0);
}
float UserData::LoadBestTime() const {
    return loadFloat(s_key_best_time, 0.0f);
}
float UserData::LoadClearTime() const {
    return loadFloat(s_key_clear_time, 0.0f);
}
int UserData::LoadCurrentWorld() const {
    return loadInt(s_key_current_world, 1);
}
int UserData::LoadCurrentLevel() const {
    return loadInt(s_key_current_level, 1);
}
int UserData::LoadCurrentMoney() const {
    return loadInt(s_key_current_money, 0);
}
int UserData::LoadTotalLife() const {
    return loadInt(s_key_total_life, 10);
}
float UserData::LoadTotalTime() const {
    return loadFloat(s_key_total_time, 0.0f);
}
int UserData::LoadTotalMoney() const {
    return loadInt(s_key_total_money, 0);
}

bool UserData::LoadSound() const {
    return store_->GetInt(key(s_key_sound)) == 1;
}
bool UserData::LoadMusic() const {
    return store_->GetInt(key(s_key_music)) == 1;
}
int UserData::LoadMusicNumber() const {
    return store_->GetInt(key(s_key_music_num));
}
float UserData::LoadMusicVolume() const {
    return store_->GetFloat(key(s_key_music_volume));
}
float UserData::LoadSoundVolume() const {
    return store_->GetFloat(key(s_key_sound_volume));
}

}  // namespace hl
