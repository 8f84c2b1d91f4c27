// Every step of a save failing in every way a disk fails, and the process stopping at every step: each must
// end with the record before the save or the new one whole, the backup one generation behind, and a failure
// that lost the save said in the log.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "frame/log.h"
#include "state/durable_file.h"
#include "state/key_value_store.h"
#include "state/record_format.h"
#include "temp_folder.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using durable_file::Fault;
using durable_file::Step;

// The "gen" of a whole file, nothing when the file is missing; a test failure when it does not parse or
// its keys disagree (a record of two saves' bytes).
std::optional<int> generationIn(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    auto parsed = record_format::parse(test::readFile(file));
    EXPECT_FALSE(parsed.error) << file << ": " << parsed.error->describe();
    if (parsed.error) return std::nullopt;
    const int gen = std::get<int>(parsed.entries["gen"]);
    EXPECT_EQ(std::get<std::string>(parsed.entries["note"]), std::string(static_cast<size_t>(gen) * 7, 'n'))
        << file;
    return gen;
}

void setGeneration(KeyValueStore& s, int gen) {
    s.SetInt("gen", gen);
    // A length that changes with the generation, so a mix of two records shows.
    s.SetString("note", std::string(static_cast<size_t>(gen) * 7, 'n'));
}

// Record at generation 2, backup at 1.
void seed(const fs::path& dir) {
    KeyValueStore s(dir);
    setGeneration(s, 1);
    ASSERT_TRUE(s.flush());
    setGeneration(s, 2);
    ASSERT_TRUE(s.flush());
}

enum class Kind { NoSpace, IoError, ShortWrite, FailsAfterTheCall, Stop };

const char* kindName(Kind k) {
    switch (k) {
        case Kind::NoSpace: return "no space";
        case Kind::IoError: return "I/O error";
        case Kind::ShortWrite: return "short write";
        case Kind::FailsAfterTheCall: return "fails after the call";
        case Kind::Stop: return "stop";
    }
    return "?";
}

// Installs a hook that injects `kind` at step number `at` (counting from 0) and counts the steps it saw.
struct Injector {
    Injector(Kind kind, int at, int* seen) {
        durable_file::setFaultHook([kind, at, seen, hit = false](Step step, const fs::path&) mutable {
            const int n = (*seen)++;
            // After a short write the disk stays full.
            if (hit && kind == Kind::ShortWrite && step == Step::Write) return Fault{ENOSPC};
            if (n != at) return Fault{};
            hit = true;
            switch (kind) {
                case Kind::NoSpace: return Fault{ENOSPC};
                case Kind::IoError: return Fault{EIO};
                case Kind::ShortWrite: return step == Step::Write ? Fault{0, false, 3} : Fault{};
                case Kind::FailsAfterTheCall: return Fault{EIO, true};
                case Kind::Stop: ::_exit(0);
            }
            return Fault{};
        });
    }
    ~Injector() { durable_file::setFaultHook({}); }
};

struct Outcome {
    std::optional<int> record, backup;
};

Outcome onDisk(const test::TempFolder& dir) {
    return {generationIn(dir / "record.txt"), generationIn(dir / "record.txt.bak")};
}

// The backup must be the generation before the record's. When the backup cannot be renamed after the new
// record is in place (a stop there, or a failure that the log reports), it stays two behind, which loses
// nothing.
void expectWholeAndOneBehind(const Outcome& o, bool backupMayLag, const std::string& where) {
    ASSERT_TRUE(o.record) << where;
    ASSERT_TRUE(*o.record == 2 || *o.record == 3) << where << ": record at generation " << *o.record;
    ASSERT_TRUE(o.backup) << where;
    if (*o.record == 3 && backupMayLag)
        EXPECT_TRUE(*o.backup == 2 || *o.backup == 1) << where;
    else
        EXPECT_EQ(*o.backup, *o.record - 1) << where;
}

TEST(SaveFaults, EveryFailureAtEveryStepKeepsAWholeRecordAndIsReported) {
    Log::setEcho(false);
    int stepsOfASave = 0;
    for (Kind kind : {Kind::NoSpace, Kind::IoError, Kind::ShortWrite, Kind::FailsAfterTheCall}) {
        for (int at = 0;; ++at) {
            const std::string where = std::string(kindName(kind)) + " at step " + std::to_string(at);
            test::TempFolder dir;
            seed(dir.path());
            Log::clearCaptured();
            KeyValueStore s(dir.path());
            setGeneration(s, 3);
            int seen = 0;
            bool saved = false;
            {
                Injector inject(kind, at, &seen);
                saved = s.flush();
            }
            const Outcome o = onDisk(dir);
            expectWholeAndOneBehind(o, Log::contains("error: could not keep the backup"), where);
            if (!saved) {
                EXPECT_EQ(*o.record, 2) << where << ": the save was reported failed, yet it is on disk";
                EXPECT_TRUE(Log::contains("error: could not save the record")) << where;
            } else if (*o.record != 3) {
                ADD_FAILURE() << where << ": the save was reported done, yet the record is the old one";
            }
            // The retry (or the next save) keeps the backup one generation behind.
            setGeneration(s, 4);
            ASSERT_TRUE(s.flush()) << where;
            const Outcome after = onDisk(dir);
            EXPECT_EQ(after.record, 4) << where;
            EXPECT_EQ(after.backup, saved ? 3 : 2) << where;
            EXPECT_TRUE(dir.filesStartingWith("record.txt.tmp").empty()) << where;
            EXPECT_TRUE(dir.filesStartingWith("record.txt.bak.tmp").empty()) << where;
            if (seen <= at) {
                stepsOfASave = std::max(stepsOfASave, seen);
                break;  // the save ended before the step: every step has had its turn
            }
        }
    }
    // Create, write, sync, close, link the backup, rename the record, rename the backup, open and sync the folder.
    EXPECT_GE(stepsOfASave, 9);
}

TEST(SaveFaults, AStopAtEveryStepLeavesTheOldOrTheNewRecordWhole) {
    Log::setEcho(false);
    for (int at = 0;; ++at) {
        const std::string where = "stop at step " + std::to_string(at);
        test::TempFolder dir;
        seed(dir.path());
        pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            KeyValueStore s(dir.path());
            setGeneration(s, 3);
            int seen = 0;
            Injector inject(Kind::Stop, at, &seen);
            s.flush();
            ::_exit(3);  // the save finished before the step came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFEXITED(status)) << where;
        expectWholeAndOneBehind(onDisk(dir), true, where);
        // The next copy of the game opens the record without a complaint and tidies what the stop left.
        Log::clearCaptured();
        KeyValueStore next(dir.path());
        EXPECT_FALSE(Log::contains("error: ")) << where << ": " << Log::captured().front();
        EXPECT_TRUE(dir.filesStartingWith("record.txt.tmp").empty()) << where;
        if (WEXITSTATUS(status) == 3) break;
    }
}

}  // namespace
}  // namespace hl
