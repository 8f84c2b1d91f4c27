/*
 * Gives the values of the user record typed setters and loaders over a key-value store, with a
 * common prefix on every key. Setters write straight to the store and, apart from the on/off
 * values for music, sound and ghost, keep the number as given; checkRanges is what brings stored
 * numbers back within kRanges. EnsureFirstRun fills a record that is not yet set up by way of
 * Init, which also serves for starting over. The start values stand in Init, in kRanges and in the
 * loaders, so a change to one has to be made in the others.
 */
#include "state/user_data.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "state/record_ranges.h"
#include "state/speed_run.h"

namespace hl {

// A sum can only overflow when both numbers have the same sign, so the sign of b tells which limit
// was passed: the largest int plus 1 stays the largest int.
int addSaturating(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// As an upper bound this lets every finite float of 0 or more through; infinity is caught
// separately by putInRange.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Worlds 1 to 8 of 10 levels each, 100 coins to a life, the eight level tunes; times are seconds of play.
constexpr KeyRange kRanges[] = {
    {UserData::s_key_current_world, false, 1, 8, 1},
    {UserData::s_key_current_level, false, 1, 10, 1},
    {UserData::s_key_current_money, false, 0, 99, 0},
    {UserData::s_key_total_life, false, 0, kIntMax, 10},
    {UserData::s_key_total_time, true, 0, kFloatMax, 0},
    {UserData::s_key_total_money, false, 0, kIntMax, 0},
    {UserData::s_key_music, false, 0, 1, 1},
    {UserData::s_key_sound, false, 0, 1, 1},
    {UserData::s_key_music_volume, true, 0, 1, 0.5},
    {UserData::s_key_sound_volume, true, 0, 1, 0.7},
    {UserData::s_key_music_num, false, 1, 8, 1},
    {UserData::s_key_clear_time, true, 0, kFloatMax, 0},
    {UserData::s_key_best_time, true, 0, kFloatMax, 0},
    {UserData::s_key_clipcast, false, 0, 1, 0},
    {UserData::s_key_clipcast_support, false, 0, 1, 0},
    {UserData::s_key_first_run, false, 0, 1, 1},
    {UserData::s_key_ghost, false, 0, 1, 1},
};

}  // namespace

UserData::UserData() : store_(&KeyValueStore::shared()) {}
UserData::UserData(KeyValueStore& store) : store_(&store) {}

std::string UserData::key(std::string_view name) {
    std::string k;
    k.reserve(keylocal.size() + name.size());
    k += keylocal;
    k += name;
    return k;
}

// Asking HasKey first keeps a stored 0 apart from a missing key: a missing life count reads as 10,
// a stored 0 as 0.
int UserData::loadInt(std::string_view name, int missing) const {
    std::string k = key(name);
    return store_->HasKey(k) ? store_->GetInt(k) : missing;
}

float UserData::loadFloat(std::string_view name, float missing) const {
    std::string k = key(name);
    return store_->HasKey(k) ? store_->GetFloat(k) : missing;
}

// Overwrites everything the player has, best time included, but leaves the first-run mark alone,
// so the next EnsureFirstRun does not set the record up again.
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
    // Uses this object's store; the default constructor would clear the keys of the shared one
    // instead.
    SpeedRunRecord(*store_).Reset();
    SetGhost(1);
}

// Returns true only when this call filled the record. Any mark other than 1 leads to Init, so the
// order with checkRanges matters: a damaged mark of 5 is first brought to 1 there and the record
// is kept, while without that step it would be overwritten.
bool UserData::EnsureFirstRun() {
    if (LoadFirstRun() == 1) return false;
    SetFirstRun();
    Init();
    return true;
}

// The speed-run keys are not in the table; SpeedRunRecord judges its clock and splits each time it
// reads them.
int UserData::checkRanges() {
    return putInRange(*store_, keylocal, kRanges);
}

// Despite the name, 1 means that the first run has already been dealt with.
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
    // Anything but 1 is stored as off, so 2 becomes 0.
    store_->SetInt(key(s_key_music), value == 1 ? 1 : 0);
}
void UserData::SetGhost(int value) {
    store_->SetInt(key(s_key_ghost), value == 1 ? 1 : 0);
}

// The fallback of 1 makes a record without this key read as on, the same as after Init.
bool UserData::LoadGhost() const {
    return store_->GetInt(key(s_key_ghost), 1) == 1;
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
    // Stored as given, unlike the music, sound and ghost values; a number other than 0 or 1 stays
    // until checkRanges runs.
    store_->SetInt(key(s_key_clipcast), value);
}
void UserData::SetClipcastSupport(int value) {
    store_->SetInt(key(s_key_clipcast_support), value);
}

// The fallback of 0 is what makes an empty record count as not yet set up.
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

// This loader and the four after it name no start value of their own, so a missing key gets the
// store's own fallback. They give the start values only once Init has written them.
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
