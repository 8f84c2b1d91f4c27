/*
 * Checks UserData against the KeyValueStore beneath it: values set through one are read through
 * the other, so both the key names and the stored types are pinned down. One table of loaders
 * drives the tests of an empty store and of a store after Init. The rest cover how setters and
 * loaders treat odd values, how checkRanges repairs a damaged record, what starting over resets,
 * and whether the record comes back from disk. The fixture gives each test its own store, while
 * the last test uses the shared one and has to empty it.
 */
#include "state/user_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "frame/log.h"
#include "temp_folder.h"

namespace hl {
namespace {

class UserDataTest : public ::testing::Test {
  protected:
    KeyValueStore store;
    // Built from store, so it must stay declared after it: members are initialised in the order of
    // declaration.
    UserData data{store};
};

// What every loader gives on a store that has never seen the record, next to what Init writes.
struct LoaderCase {
    // Without the "ArcadeLocal" prefix, which the tests add when they look into the store.
    const char* key;
    float beforeFirstStart;
    float afterInit;
    // A plain function pointer is enough because the lambdas capture nothing; bool and int results
    // are turned into float so that one table holds every loader.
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
        {"Ghost", 1, 1, [](const UserData& d) { return float(d.LoadGhost()); }},  // a missing key reads as on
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
        // A loader can't tell a missing key from a stored default, for example 0 for CurrentMoney,
        // so presence is asked of the store itself.
        EXPECT_EQ(store.HasKey("ArcadeLocal" + std::string(c.key)), std::string(c.key) != "FirstRun")
            << c.key;
    }
    // With 17 rows in the table, Init must leave 16 keys. A key added to Init without a row here
    // fails this line.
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
    // Only 1 switches on: 2, -1 and 100 are stored as 0, not as "any nonzero value is true".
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

// Setters and loaders pass numbers such as level -3 straight through; bringing them into range is
// left to checkRanges.
TEST_F(UserDataTest, StoredValuesComeBackUnchangedEvenOutOfRange) {
    data.SetCurrentWorld(12);
    data.SetCurrentLevel(-3);
    data.SetTotalLife(0);
    EXPECT_EQ(data.LoadCurrentWorld(), 12);
    EXPECT_EQ(data.LoadCurrentLevel(), -3);
    EXPECT_EQ(data.LoadTotalLife(), 0) << "a stored 0 is not a missing key";
}

TEST_F(UserDataTest, ARecordOutOfRangeIsPutBackInRangeKeyByKeyAndSaid) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        RecordValue stored;
        RecordValue fixed;
    };
    // A finite number of the right type moves to the nearest limit: level 11 becomes 10, and
    // volume -0.5 becomes 0 rather than Init's 0.7. An infinite volume gets Init's 0.5 instead of
    // a limit. A wrong type counts as damage even if the number would fit: BestTime holding the
    // int 3 becomes 0.0, not 3.0. Music 5 becomes 1 here, although SetMusic stores 0 for anything
    // but 1.
    const Case cases[] = {
        {"CurrentWorld", 0, 1},       {"CurrentLevel", 11, 10},      {"CurrentMoney", -4, 0},
        {"TotalLife", -1, 0},         {"TotalTime", nan, 0.0f},      {"TotalMoney", INT_MIN, 0},
        {"Music", 5, 1},              {"Sound", std::string("on"), 1}, {"MusicVolume", inf, 0.5f},
        {"SoundVolume", -0.5f, 0.0f}, {"MusicNumber", 9, 8},         {"ClearTime", -inf, 0.0f},
        {"BestTime", 3, 0.0f},        {"Clipcast", 2, 1},            {"FirstRun", 1.0f, 1},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        // A store holding just the one bad key makes the expected number of repairs exactly 1.
        KeyValueStore fresh;
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be `if constexpr`: the lambda is compiled once per type the
            // variant can hold, and a plain `if` would also have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, int>) fresh.SetInt("ArcadeLocal" + std::string(c.key), v);
            if constexpr (std::is_same_v<T, float>) fresh.SetFloat("ArcadeLocal" + std::string(c.key), v);
            if constexpr (std::is_same_v<T, std::string>) fresh.SetString("ArcadeLocal" + std::string(c.key), v);
        }, c.stored);
        Log::clearCaptured();
        UserData d(fresh);
        EXPECT_EQ(d.checkRanges(), 1) << c.key;
        const std::string k = "ArcadeLocal" + std::string(c.key);
        // The type of `fixed` picks the getter. The fallback -99 is no row's expected value, so a
        // key that was dropped instead of repaired can't pass.
        if (std::holds_alternative<int>(c.fixed))
            EXPECT_EQ(fresh.GetInt(k, -99), std::get<int>(c.fixed)) << c.key;
        else
            EXPECT_EQ(fresh.GetFloat(k, -99), std::get<float>(c.fixed)) << c.key;
        // The space after the key keeps a message about MusicVolume from passing as one about
        // Music.
        EXPECT_TRUE(Log::contains("error: the saved record's " + k + " ")) << c.key;
    }

    // Values in range, missing keys and keys the game does not know are left as they are.
    data.Init();
    // Level 10 is the upper limit itself, as the 11 above shows, and TotalLife may go as high as
    // an int can.
    data.SetCurrentWorld(8), data.SetCurrentLevel(10), data.SetTotalLife(INT_MAX), data.SetSoundVolume(1);
    store.SetString("SomethingElse", "kept");
    // Counted with the unknown key in place and FirstRun still missing, since Init doesn't write
    // it; a key removed or filled in would change the size.
    const size_t keys = store.size();
    EXPECT_EQ(data.checkRanges(), 0);
    EXPECT_EQ(store.size(), keys);
    EXPECT_EQ(data.LoadCurrentWorld(), 8);
    EXPECT_EQ(store.GetString("SomethingElse"), "kept");
}

TEST(Saturating, SumsHoldAtTheIntLimits) {
    // The plain sum would overflow, which is undefined for int, so the result has to stop at the
    // limit.
    EXPECT_EQ(addSaturating(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(addSaturating(INT_MIN + 1, -5), INT_MIN);
    EXPECT_EQ(addSaturating(40, 2), 42);
}

TEST_F(UserDataTest, StartingOverResetsSettingsAndProgressButNotFirstRun) {
    data.SetFirstRun();
    data.Init();
    // Each value differs from what Init writes, so a setting that Init skipped would show.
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
    // Declared before the stores, so it is destroyed after them and the folder outlasts both.
    test::TempFolder dir;
    {
        KeyValueStore disk(dir.path());
        UserData d(disk);
        d.Init();
        d.SetFirstRun();
        d.SetTotalLife(23);
        d.SetTotalTime(1234.5f);
        // The inner block then ends this store before the next one opens the same folder, as
        // quitting and starting again would.
        disk.flush();
    }
    KeyValueStore disk(dir.path());
    UserData d(disk);
    EXPECT_EQ(d.LoadFirstRun(), 1);
    EXPECT_EQ(d.LoadTotalLife(), 23);
    EXPECT_EQ(d.LoadTotalTime(), 1234.5f);
    // 0.7 has no exact binary form, so this equality holds only if saving and reading back keep
    // every bit of the float.
    EXPECT_EQ(d.LoadSoundVolume(), 0.7f);
}

TEST(UserDataShared, TheDefaultInstanceUsesTheSharedStore) {
    UserData().SetCurrentLevel(6);
    EXPECT_EQ(KeyValueStore::shared().GetInt("ArcadeLocalCurrentLevel"), 6);
    // The shared store outlives this test, and a level left in it would be seen by whatever uses
    // it later in the same process.
    KeyValueStore::shared().DeleteAll();
}

}  // namespace
}  // namespace hl
