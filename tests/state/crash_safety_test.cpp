// A writer process killed at random moments must never leave a record that is half old, half new, or that
// does not parse.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "frame/log.h"
#include "state/key_value_store.h"
#include "state/record_format.h"
#include "temp_folder.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

// Forks a writer that saves one numbered generation after another, kills it after a random delay
// and inspects the folder it leaves, 200 times over. All keys and the note of a generation are set
// before its flush, so a record mixing two generations shows up as unequal values. The folder is
// kept between runs, and a new writer counts on from the generation it finds there.
constexpr int kKeys = 20;
constexpr int kKills = 200;
constexpr int kMaxDelayMicros = 4000;

std::string keyName(int k) {
    return "record" + std::to_string(k);
}
// A string whose length follows the generation, so consecutive files differ in size as well as in content.
std::string noteFor(int generation) {
    // The length wraps at 64: generation 63 gives 63 characters, 64 gives none, 65 gives one.
    return std::string(static_cast<size_t>(generation % 64), 'x');
}

// Runs in the forked child and must not return, or the child would carry on with the parent's test
// loop.
[[noreturn]] void keepSaving(const fs::path& dir) {
    Log::setEcho(false);
    KeyValueStore store(dir);
    int generation = store.GetInt(keyName(0));
    while (true) {
        ++generation;
        for (int k = 0; k < kKeys; ++k) store.SetInt(keyName(k), generation);
        store.SetString("note", noteFor(generation));
        store.flush();
    }
}

// The generation of a consistent record, or a test failure.
int checkedGeneration(const fs::path& dir, int run) {
    KeyValueStore store;
    // Drops messages from earlier runs, so an error found below comes from this opening.
    Log::clearCaptured();
    EXPECT_EQ(store.open(dir), KeyValueStore::Opened::Record) << "run " << run;
    EXPECT_FALSE(Log::contains("error: ")) << "run " << run << ": " << Log::captured().front();
    int generation = store.GetInt(keyName(0));
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_TRUE(store.HasKey(keyName(k))) << "run " << run << ", key " << k;
        EXPECT_EQ(store.GetInt(keyName(k)), generation) << "run " << run << ", key " << k;
    }
    EXPECT_EQ(store.GetString("note"), noteFor(generation)) << "run " << run;
    return generation;
}

TEST(CrashSafety, AKilledWriterLeavesTheOldOrTheNewRecordWhole) {
    Log::setEcho(false);
    test::TempFolder dir;
    {
        // A full record must exist before the first fork, since a writer may be killed before it
        // has saved anything.
        KeyValueStore seed(dir.path());
        for (int k = 0; k < kKeys; ++k) seed.SetInt(keyName(k), 0);
        seed.SetString("note", noteFor(0));
        ASSERT_TRUE(seed.flush());
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);

    int last = 0;
    for (int run = 0; run < kKills; ++run) {
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0) << "fork failed";
        if (writer == 0) keepSaving(dir.path());
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting for the child's end means nothing is still writing when the files are read.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in run " << run;

        // Parsed straight from disk before checkedGeneration opens a store on the folder, to see
        // what the killed writer itself left.
        auto main = record_format::parse(test::readFile(dir / "record.txt"));
        ASSERT_FALSE(main.error) << "run " << run << ": " << main.error->describe();
        if (fs::exists(dir / "record.txt.bak")) {
            auto backup = record_format::parse(test::readFile(dir / "record.txt.bak"));
            ASSERT_FALSE(backup.error) << "run " << run << ": backup " << backup.error->describe();
        }
        int generation = checkedGeneration(dir.path(), run);
        // The EXPECTs in checkedGeneration do not stop the test, so this ends it before another
        // writer changes the folder.
        ASSERT_FALSE(::testing::Test::HasFailure());
        // Equal is allowed: a writer killed before its first save leaves the previous generation.
        ASSERT_GE(generation, last) << "run " << run << " went back to an older record";
        last = generation;
    }
    EXPECT_GT(last, 0) << "the writer never saved, so nothing was tested";
    EXPECT_TRUE(dir.filesStartingWith("record.txt.corrupt-").empty());
    std::printf("%d kills, %d generations saved\n", kKills, last);
}

}  // namespace
}  // namespace hl
