/*
 * Exercises a key-value store against real files in throwaway folders: values go in through the
 * setters, reach disk at a flush, and are read back through a second store or straight from the
 * file. The tests share one picture of the folder, with the current record, a backup one save
 * older and damaged files moved aside under new names. Captured log lines count as results too, so
 * each test starts with an empty capture. The later tests cover failing saves, switching folders,
 * the default location and the shared instance.
 */
#include "state/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "frame/log.h"
#include "state/durable_file.h"
#include "state/record_format.h"
#include "temp_folder.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Tells a replaced file from an untouched one even when the bytes are equal. A save that puts a
// new file in the record's place changes the number, while a skipped save keeps it. A path that
// cannot be read gives 0.
ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 0;
    return st.st_ino;
}

// Every test gets its own instance, and so its own folder. Clearing the captured lines in SetUp
// matters because the log is shared by the whole process: without it, errorLine() would also count
// errors from earlier tests.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
    }
    fs::path record() const { return dir.path() / KeyValueStore::kRecordName; }
    fs::path backup() const { return dir.path() / "record.txt.bak"; }
    /// The only line the store logged as an error ("" when none, a test failure when several).
    std::string errorLine() const {
        std::string found;
        int n = 0;
        // rfind with position 0 matches only at the start of the line, so a message that merely
        // mentions "error: " further on is not counted.
        for (const auto& l : Log::captured())
            if (l.rfind("error: ", 0) == 0) found = l, ++n;
        // An EXPECT rather than an ASSERT, because a fatal assertion can only be used in a
        // function that returns void. With several errors the test is marked as failed and goes on
        // with the last one.
        EXPECT_LE(n, 1) << "more than one error line, the last: " << found;
        return found;
    }

    TempFolder dir;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Uses a store without a folder, so nothing here depends on files. Each getter has a default of
// its own, 0, 0.0f or the empty string, unless the caller passes one, as with 7 below.
TEST_F(KeyValueStoreTest, ValuesByTypeWithDefaultsForMissingKeys) {
    KeyValueStore s;
    EXPECT_EQ(s.GetInt("none"), 0);
    EXPECT_EQ(s.GetFloat("none"), 0.0f);
    EXPECT_EQ(s.GetString("none"), "");
    EXPECT_EQ(s.GetInt("none", 7), 7);
    EXPECT_FALSE(s.HasKey("none"));

    s.SetInt("i", 5);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "text");
    EXPECT_EQ(s.GetInt("i"), 5);
    EXPECT_EQ(s.GetFloat("f"), 2.5f);
    EXPECT_EQ(s.GetString("s"), "text");
    EXPECT_TRUE(s.HasKey("i"));

    // A key read as another type than it holds gives the default, as a missing key would.
    EXPECT_EQ(s.GetInt("f"), 0);
    EXPECT_EQ(s.GetFloat("i"), 0.0f);
    // Setting a key with another type replaces the old value instead of keeping one per type:
    // afterwards the int reading falls back to 0 and the float reading gives 1.5.
    s.SetFloat("i", 1.5f);
    EXPECT_EQ(s.GetInt("i"), 0);
    EXPECT_EQ(s.GetFloat("i"), 1.5f);

    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    s.DeleteAll();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.flush()) << "an in-memory store has nothing to save";
}

TEST_F(KeyValueStoreTest, SavedValuesReadBackInAFreshStore) {
    // The explicit length keeps the zero byte and the "!" after it. Built from the literal alone,
    // the string would end at 20 characters and the zero byte would go untested.
    const std::string odd("key\twith\nodd \\ bytes\0!", 22);
    {
        KeyValueStore s(dir.path());
        EXPECT_FALSE(s.HasKey("i"));
        s.SetInt("i", -42);
        s.SetFloat("f", 0.7f);
        s.SetString(odd, odd);
        s.SetInt("deleted", 1);
        EXPECT_TRUE(s.flush());
        // The key is already on disk from the first flush, so the deletion has to count as a
        // change of its own. Otherwise the second flush would write nothing and the fresh store
        // would find the key again.
        s.DeleteKey("deleted");
        EXPECT_TRUE(s.flush());
    }
    KeyValueStore fresh(dir.path());
    EXPECT_FALSE(fresh.HasKey("deleted"));
    EXPECT_EQ(fresh.GetInt("i"), -42);
    EXPECT_EQ(fresh.GetFloat("f"), 0.7f);
    EXPECT_EQ(fresh.GetString(odd), odd);
    EXPECT_EQ(errorLine(), "");
}

TEST_F(KeyValueStoreTest, WritesWaitForFlushAndAnUnchangedStoreWritesNothing) {
    KeyValueStore s(dir.path());
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    EXPECT_TRUE(s.dirty());
    EXPECT_FALSE(fs::exists(record())) << "nothing may be written before flush";

    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    const ino_t written = inodeOf(record());
    const std::string bytes = readFile(record());

    EXPECT_TRUE(s.flush());
    s.SetInt("a", 1);  // the same value again is no change
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.flush());
    s.DeleteKey("missing");
    EXPECT_TRUE(s.flush());
    // The inode is the stricter check here: rewriting the same values would leave equal bytes, so
    // only the file's identity shows that no save took place.
    EXPECT_EQ(inodeOf(record()), written) << "a flush without changes replaced the record";
    EXPECT_EQ(readFile(record()), bytes);

    s.SetInt("a", 3);
    ASSERT_TRUE(s.flush());
    // The new record is a different file that took over the name, not the old one written over.
    // The old record therefore stays whole until its successor is complete.
    EXPECT_NE(inodeOf(record()), written);
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("a"), 3);
    // No temporary file is left behind.
    EXPECT_EQ(dir.filesStartingWith("record.txt.tmp").size(), 0u);
}

// The store is a temporary, destroyed at the end of its statement without a call to flush(), so
// only its destructor can have written the 9.
TEST_F(KeyValueStoreTest, DestructionSavesWhatIsPending) {
    { KeyValueStore(dir.path()).SetInt("late", 9); }
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("late"), 9);
}

// Three saves are needed to show that the backup moves along: after the second save it holds 1,
// after the third it holds 2 while the record holds 3.
TEST_F(KeyValueStoreTest, TheBackupHoldsTheRecordBeforeTheLastSave) {
    KeyValueStore s(dir.path());
    s.SetInt("gen", 1);
    s.flush();
    EXPECT_FALSE(fs::exists(backup())) << "the first save has nothing to back up";
    s.SetInt("gen", 2);
    s.flush();
    s.SetInt("gen", 3);
    s.flush();
    // The backup is parsed directly, since a store opened on this folder would load the sound
    // record and show 3 instead.
    auto parsed = record_format::parse(readFile(backup()));
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(std::get<int>(parsed.entries["gen"]), 2);
}

// Saves two generations so that the record holds `gen` 2 and the backup `gen` 1.
void saveTwoGenerations(const fs::path& dir) {
    KeyValueStore s(dir);
    s.SetInt("gen", 1);
    s.flush();
    s.SetInt("gen", 2);
    s.flush();
}

TEST_F(KeyValueStoreTest, ADamagedRecordIsMovedAsideAndTheBackupUsed) {
    saveTwoGenerations(dir.path());
    std::string good = readFile(record());
    // The record is cut short at line 3, as after a full disk.
    std::string damaged = good.substr(0, good.size() - 5);
    writeFile(record(), damaged);

    KeyValueStore s;
    // open() is called instead of the constructor because its result tells where the values came
    // from. The readable 2 in the damaged record must not be used; the backup's 1 is.
    EXPECT_EQ(s.open(dir.path()), KeyValueStore::Opened::Backup);
    EXPECT_EQ(s.GetInt("gen"), 1);

    auto moved = dir.filesStartingWith("record.txt.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readFile(dir / moved[0]), damaged) << "the damaged file must be kept as it was";
    std::string err = errorLine();
    EXPECT_TRUE(contains(err, (dir / moved[0]).string())) << err;
    EXPECT_TRUE(contains(err, "line 3: the file ends in the middle of this line")) << err;
    EXPECT_TRUE(contains(err, "loaded the backup " + backup().string())) << err;

    // The next save writes the record again from the backup's values.
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("gen"), 1);
    // Still one file: the store opened just above found a sound record, so it had nothing to move
    // aside.
    EXPECT_EQ(dir.filesStartingWith("record.txt.corrupt-").size(), 1u);
}

TEST_F(KeyValueStoreTest, WithoutASoundBackupTheGameStartsFromDefaults) {
    struct Case {
        const char* name;
        bool backupExists;
        std::string errorPart;
    };
    for (const Case& c :
         {Case{"no backup", false, "there is no backup, so the game starts from the default values"},
          Case{"damaged backup", true, "is damaged too (line 1: not a Heartleap record"}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, since the fixture's folder lives for the whole test and files of
        // the first case would show up in the second.
        TempFolder folder;
        const fs::path rec = folder / "record.txt", bak = folder / "record.txt.bak";
        // Both lines are well formed, but the end line is missing, so the whole record is refused.
        // The 7 must not leak into the store, which the HasKey check below confirms.
        writeFile(rec, "heartleap-record 1\nint\tgen\t7\n");
        if (c.backupExists) writeFile(bak, "garbage\n");
        // SetUp ran only once, before the loop. Without this call errorLine() would see the first
        // case's error during the second case and report two.
        Log::clearCaptured();

        KeyValueStore s;
        EXPECT_EQ(s.open(folder.path()), KeyValueStore::Opened::Empty);
        EXPECT_FALSE(s.HasKey("gen"));
        std::string err = errorLine();
        EXPECT_TRUE(contains(err, "line 2: no end line")) << err;
        EXPECT_TRUE(contains(err, c.errorPart)) << err;
        auto moved = folder.filesStartingWith("record.txt.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(contains(err, (folder / moved[0]).string())) << err;
        if (c.backupExists) {
            // This prefix and the one for the record do not overlap, so the counts of moved
            // records and moved backups stay separate.
            auto movedBackup = folder.filesStartingWith("record.txt.bak.corrupt-");
            ASSERT_EQ(movedBackup.size(), 1u);
            EXPECT_EQ(readFile(folder / movedBackup[0]), "garbage\n");
            EXPECT_TRUE(contains(err, (folder / movedBackup[0]).string())) << err;
        }

        // Saving from the defaults never touches the damaged files.
        s.SetInt("gen", 1);
        ASSERT_TRUE(s.flush());
        // A second save with a new value, because the first one has no earlier record to back up.
        // Only after both have the record and the backup names been written again, with the moved
        // file still unchanged.
        s.SetInt("gen", 2);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(folder / moved[0]), "heartleap-record 1\nint\tgen\t7\n");
    }
}

// The openings follow each other quickly, so the names for the moved files must differ even then.
// Each round writes its own text, and three files with three different contents prove that none
// replaced another.
TEST_F(KeyValueStoreTest, RepeatedDamageNeverOverwritesAnEarlierDamagedFile) {
    for (int i = 0; i < 3; ++i) {
        writeFile(record(), "damaged " + std::to_string(i) + "\n");
        KeyValueStore s(dir.path());
    }
    auto moved = dir.filesStartingWith("record.txt.corrupt-");
    ASSERT_EQ(moved.size(), 3u);
    std::set<std::string> contents;
    for (const auto& m : moved) contents.insert(readFile(dir / m));
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(KeyValueStoreTest, AMissingRecordFallsBackToItsBackup) {
    saveTwoGenerations(dir.path());
    fs::remove(record());
    KeyValueStore s;
    EXPECT_EQ(s.open(dir.path()), KeyValueStore::Opened::Backup);
    EXPECT_EQ(s.GetInt("gen"), 1);
    // A missing record beside a backup is logged as an error, unlike a folder with neither file,
    // which counts as a first start and stays quiet.
    EXPECT_TRUE(contains(errorLine(), "is missing; loaded the backup"));
}

TEST_F(KeyValueStoreTest, AFirstStartIsQuiet) {
    KeyValueStore s;
    // Neither "not" nor "yet" exists. Opening must accept that without a log line of any kind, and
    // the save further down has to create both levels.
    EXPECT_EQ(s.open(dir.path() / "not" / "yet"), KeyValueStore::Opened::Empty);
    EXPECT_TRUE(Log::captured().empty());
    s.SetInt("a", 1);
    EXPECT_TRUE(s.flush()) << "the save folder is created at the first save";
    EXPECT_EQ(KeyValueStore(dir.path() / "not" / "yet").GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, AFailedSaveIsLoggedOnceKeptInMemoryAndRetried) {
    // A file where the save folder should be: no user, root included, can save there.
    const fs::path blocked = dir / "blocked";
    writeFile(blocked, "in the way");
    KeyValueStore s(blocked);
    s.SetInt("coins", 5);
    EXPECT_FALSE(s.flush());
    s.SetInt("coins", 6);
    EXPECT_FALSE(s.flush());
    // A third attempt with nothing changed since the second. It must still fail rather than report
    // success, and errorLine() below checks that three failures gave a single error line.
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.GetInt("coins"), 6);
    std::string err = errorLine();
    EXPECT_TRUE(contains(err, "could not save the record to " + (blocked / "record.txt").string())) << err;
    EXPECT_TRUE(contains(err, "tries again")) << err;

    // Removing the file clears the way. The next flush needs no new Set call, since the failed
    // saves left the store dirty, and it writes the latest value, 6, not the 5 of the first
    // attempt.
    fs::remove(blocked);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(Log::contains("saved the record to " + (blocked / "record.txt").string() + " again"));
    EXPECT_EQ(KeyValueStore(blocked).GetInt("coins"), 6);
}

TEST_F(KeyValueStoreTest, AFailedWriteLeavesTheOldRecordWhole) {
    {
        KeyValueStore s(dir.path());
        s.SetInt("gen", 1);
        s.flush();
    }
    KeyValueStore s(dir.path());
    s.SetInt("gen", 2);
    // Only the write step fails, with the error of a full disk; the 0 for the other steps means no
    // fault. The hook stays in force until it is replaced, so it is cleared before the retry.
    durable_file::setFaultHook([](durable_file::Step step, const fs::path&) {
        return durable_file::Fault{step == durable_file::Step::Write ? ENOSPC : 0};
    });
    EXPECT_FALSE(s.flush());
    durable_file::setFaultHook({});
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("gen"), 1);
    EXPECT_TRUE(dir.filesStartingWith("record.txt.tmp").empty()) << "the failed write was not tidied up";
    // The store still holds 2 as unsaved, so the same call that failed now succeeds without
    // setting the value again.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("gen"), 2);
}

// There is no flush() before the second open(), so the value can only have reached the first
// folder through open() itself. The values of the new folder replace the old ones and are not
// merged with them.
TEST_F(KeyValueStoreTest, OpeningAnotherFolderSavesTheFirstAndReplacesTheValues) {
    TempFolder other;
    KeyValueStore s(dir.path());
    s.SetInt("here", 1);
    s.open(other.path());
    EXPECT_FALSE(s.HasKey("here"));
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("here"), 1);
    s.close();
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.size(), 0u);
}

// Sets or, with a null value, removes an environment variable and puts the former state back at
// the end of the scope. The name is kept as a pointer only, so it must outlive the object; the
// string literals used here do.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned. had_ keeps a variable that was set but empty apart from one that
        // was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(KeyValueStoreLocation, FollowsTheDataFolderConvention) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/player");
        EXPECT_EQ(KeyValueStore::defaultDirectory(), fs::path("/data/player/heartleap"));
    }
    // An empty or relative XDG_DATA_HOME is ignored and the folder under HOME is used. Each guard
    // ends with its round, while the one for HOME covers the whole test.
    for (const char* unusable : {"", "relative/path"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(KeyValueStore::defaultDirectory(), fs::path("/home/player/.local/share/heartleap"));
    }
}

TEST(KeyValueStoreShared, StaysInMemoryUntilOpened) {
    KeyValueStore& s = KeyValueStore::shared();
    EXPECT_EQ(&s, &KeyValueStore::shared());
    EXPECT_FALSE(s.isOpen());
    s.SetInt("shared", 1);
    EXPECT_TRUE(s.flush());
    // The shared store outlives this test, so the key is removed to keep it from any later user in
    // the same process.
    s.DeleteAll();
}

}  // namespace
}  // namespace hl
