// Two copies of the game on one save folder: the second must not be able to damage or undo the first's
// record, and must know that it does not save.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/log.h"
#include "state/key_value_store.h"
#include "state/record_format.h"
#include "temp_folder.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

constexpr int kSaves = 500;

// Saves `kSaves` generations of a record whose every key holds the generation and whose "who" names the
// copy; exits with the number of saves that failed. Waits on `go` so both copies start together.
[[noreturn]] void saveMany(const fs::path& dir, const std::string& who, int go) {
    Log::setEcho(false);
    char c;
    if (::read(go, &c, 1) != 1) ::_exit(255);
    KeyValueStore s(dir);
    int failed = 0;
    for (int gen = 1; gen <= kSaves; ++gen) {
        for (int k = 0; k < 8; ++k) s.SetInt("k" + std::to_string(k), gen);
        s.SetString("who", who + std::string(static_cast<size_t>(gen % 50), '.'));
        if (!s.flush()) ++failed;
    }
    ::_exit(failed == kSaves ? 200 : failed);  // 200: this copy never saved
}

TEST(TwoCopies, OnlyOneCopySavesAndTheRecordStaysWhole) {
    test::TempFolder dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t a = ::fork();
    if (a == 0) saveMany(dir.path(), "a", pipeFds[0]);
    pid_t b = ::fork();
    if (b == 0) saveMany(dir.path(), "b", pipeFds[0]);
    ASSERT_EQ(::write(pipeFds[1], "gg", 2), 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);

    int codes[2];
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(i == 0 ? a : b, &status, 0), i == 0 ? a : b);
        ASSERT_TRUE(WIFEXITED(status));
        codes[i] = WEXITSTATUS(status);
    }
    // One copy saved every time, the other never: no save of the first failed because of the second.
    EXPECT_TRUE((codes[0] == 0 && codes[1] == 200) || (codes[0] == 200 && codes[1] == 0))
        << "failed saves: a " << codes[0] << ", b " << codes[1];

    for (const char* file : {"record.txt", "record.txt.bak"}) {
        auto parsed = record_format::parse(test::readFile(dir / file));
        ASSERT_FALSE(parsed.error) << file << ": " << parsed.error->describe();
        const int gen = std::get<int>(parsed.entries["k0"]);
        EXPECT_EQ(gen, std::string(file) == "record.txt" ? kSaves : kSaves - 1) << file;
        for (int k = 1; k < 8; ++k) EXPECT_EQ(std::get<int>(parsed.entries["k" + std::to_string(k)]), gen) << file;
        EXPECT_EQ(std::get<std::string>(parsed.entries["who"]).size(), 1 + static_cast<size_t>(gen % 50)) << file;
    }
    EXPECT_TRUE(dir.filesStartingWith("record.txt.tmp").empty());
}

TEST(TwoCopies, TheSecondCopyReadsTheRecordButNeverWritesIt) {
    Log::setEcho(false);
    test::TempFolder dir;
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t first = ::fork();
    if (first == 0) {
        KeyValueStore s(dir.path());
        s.SetInt("cleared", 5);
        s.flush();
        (void)!::write(ready[1], "r", 1);
        char c;
        (void)!::read(done[0], &c, 1);
        s.SetInt("cleared", 6);  // the first copy keeps playing after the second has come and gone
        ::_exit(s.flush() ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        Log::clearCaptured();
        KeyValueStore second(dir.path());
        EXPECT_TRUE(second.readOnly());
        EXPECT_EQ(second.holder(), "held by process " + std::to_string(first));
        EXPECT_EQ(second.GetInt("cleared"), 5) << "the second copy shows the saved progress";
        second.SetInt("cleared", 1);
        EXPECT_FALSE(second.flush());
        EXPECT_TRUE(Log::contains("is in use by another copy of the game (held by process " +
                                  std::to_string(first) + "); this copy does not save"));
    }
    ASSERT_EQ(::write(done[1], "d", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first copy's save failed";

    KeyValueStore later(dir.path());
    EXPECT_FALSE(later.readOnly()) << "the folder is free once the first copy has quit";
    EXPECT_EQ(later.GetInt("cleared"), 6);
}

}  // namespace
}  // namespace hl
