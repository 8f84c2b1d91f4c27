#include "state/user_data.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace hl {
namespace {

class UserDataTest : public ::testing::Test {
  protected:
    KeyValueStore store;
    UserData data{store};
};

// What every loader gives on a store that has never seen the record, next to what Init writes.
struct LoaderCase {
    const char* key;
    float beforeFirstStart;
    float afterInit;
    float (*load)(const UserData&);
};

const std::vector<LoaderCase>& loaderCases() {
    static const std::vector<LoaderCase> cases = {
        {"CurrentWorld", 1, 1, [](const UserData& d) { return float(d.LoadCurrentWorld()); }},
        {"CurrentLevel", 1, 1, [](const UserData& d) { return float(d.LoadCurrentLevel()); }},
        {"CurrentMoney", 0, 0, [](const UserData& d) { return float(d.LoadCurrentMoney()); }},
        {"TotalLife", 10, 10, [](const UserData& d) { return float(d.LoadTotalLife()); }},
        {"TotalTime", 0, 0, [](const UserData& d) { return d.LoadTotalTime(); }},
        {"TotalMoney", 0, 0, [](const UserData& d) { return float(d.LoadTotalMoney()); }},
        {"Music", 0, 1, [](const UserData& d) { return float(d.LoadMusic()); }},
        {"Sound", 0, 1, [](const UserData& d) { return float(d.LoadSound()); }},
        {"MusicVolume", 0, 0.5f, [](const UserData& d) { return d.LoadMusicVolume(); }},
        {"SoundVolume", 0, 0.7f, [](const UserData& d) { return d.LoadSoundVolume(); }},
        {"MusicNumber", 0, 1, [](const UserData& d) { return float(d.LoadMusicNumber()); }},
        {"ClearTime", 0, 0, [](const UserData& d) { return d.LoadClearTime(); }},
        {"BestTime", 0, 0, [](const UserData& d) { return d.LoadBestTime(); }},
        {"Clipcast", 0, 0, [](const UserData& d) { return float(d.LoadClipcast()); }},
        {"ClipcastSupport", 0, 0, [](const UserData& d) { return float(d.LoadClipcastSupport()); }},
        {"FirstRun", 0, 0, [](const UserData& d) { return float(d.LoadFirstRun()); }},
    };
    return cases;
}

TEST_F(UserDataTest, BeforeTheFirstStartSoundAndMusicAreOffButProgressHasItsStartingValues) {
    for (const auto& c : loaderCases()) EXPECT_EQ(c.load(data), c.beforeFirstStart) << c.key;
}

TEST_F(UserDataTest, InitWritesEveryKeyButFirstRun) {
    data.Init();
    for (const auto& c : loaderCases()) {
        EXPECT_EQ(c.load(data), c.afterInit) << c.key;
        EXPECT_EQ(store.HasKey("ArcadeLocal" + std::string(c.key)), std::string(c.key) != "FirstRun")
            << c.key;
    }
    EXPECT_EQ(store.size(), loaderCases().size() - 1);
    data.SetFirstRun();
    EXPECT_EQ(store.GetInt("ArcadeLocalFirstRun"), 1);
}

TEST_F(UserDataTest, KeysCarryThePrefixAndValuesTheirTypes) {
    data.SetCurrentWorld(4);
    data.SetTotalTime(812.25f);
    data.SetBestTime(700.5f);
    EXPECT_EQ(store.GetInt("ArcadeLocalCurrentWorld"), 4);
    EXPECT_EQ(store.GetFloat("ArcadeLocalTotalTime"), 812.25f);
    EXPECT_EQ(store.GetFloat("ArcadeLocalBestTime"), 700.5f);
    // Another instance sees the same record: UserData holds nothing of its own.
    EXPECT_EQ(UserData(store).LoadCurrentWorld(), 4);
}

TEST_F(UserDataTest, MusicAndSoundAreStoredAsOneOrZero) {
    for (int v : {1, 0, 2, -1, 100}) {
        data.SetMusic(v);
        data.SetSound(v);
        EXPECT_EQ(store.GetInt("ArcadeLocalMusic"), v == 1 ? 1 : 0) << v;
        EXPECT_EQ(store.GetInt("ArcadeLocalSound"), v == 1 ? 1 : 0) << v;
        EXPECT_EQ(data.LoadMusic(), v == 1) << v;
    }
    // A value written some other way counts as on only when it is exactly 1.
    store.SetInt("ArcadeLocalSound", 2);
    EXPECT_FALSE(data.LoadSound());
}

TEST_F(UserDataTest, StoredValuesComeBackUnchangedEvenOutOfRange) {
    data.SetCurrentWorld(12);
    data.SetCurrentLevel(-3);
    data.SetTotalLife(0);
    EXPECT_EQ(data.LoadCurrentWorld(), 12);
    EXPECT_EQ(data.LoadCurrentLevel(), -3);
    EXPECT_EQ(data.LoadTotalLife(), 0) << "a stored 0 is not a missing key";
}

TEST_F(UserDataTest, StartingOverResetsSettingsAndProgressButNotFirstRun) {
    data.SetFirstRun();
    data.Init();
    data.SetMusic(0), data.SetSound(0), data.SetMusicVolume(0.1f), data.SetSoundVolume(0.2f);
    data.SetCurrentWorld(5), data.SetTotalMoney(900), data.SetBestTime(800);
    data.Init();
    EXPECT_TRUE(data.LoadMusic());
    EXPECT_TRUE(data.LoadSound());
    EXPECT_EQ(data.LoadMusicVolume(), 0.5f);
    EXPECT_EQ(data.LoadSoundVolume(), 0.7f);
    EXPECT_EQ(data.LoadCurrentWorld(), 1);
    EXPECT_EQ(data.LoadTotalMoney(), 0);
    EXPECT_EQ(data.LoadBestTime(), 0.0f);
    EXPECT_EQ(data.LoadFirstRun(), 1);
}

TEST_F(UserDataTest, TheRecordSurvivesARestart) {
    test::TempFolder dir;
    {
        KeyValueStore disk(dir.path());
        UserData d(disk);
        d.Init();
        d.SetFirstRun();
        d.SetTotalLife(23);
        d.SetTotalTime(1234.5f);
        disk.flush();
    }
    KeyValueStore disk(dir.path());
    UserData d(disk);
    EXPECT_EQ(d.LoadFirstRun(), 1);
    EXPECT_EQ(d.LoadTotalLife(), 23);
    EXPECT_EQ(d.LoadTotalTime(), 1234.5f);
    EXPECT_EQ(d.LoadSoundVolume(), 0.7f);
}

TEST(UserDataShared, TheDefaultInstanceUsesTheSharedStore) {
    UserData().SetCurrentLevel(6);
    EXPECT_EQ(KeyValueStore::shared().GetInt("ArcadeLocalCurrentLevel"), 6);
    KeyValueStore::shared().DeleteAll();
}

}  // namespace
}  // namespace hl
