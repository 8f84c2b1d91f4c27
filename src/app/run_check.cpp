/*
 * Checks saved runs by starting the given executable with --verify and the run files as arguments.
 * CheckRuns first reads each file itself to gather levels, time and assists, then runChild starts
 * the process, collects its output and returns its exit code. Only exit code 0 counts as proof;
 * otherwise the reason is taken from the output.
 */
#include "app/run_check.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "stage/best_runs.h"

extern char** environ;

namespace hl {
namespace {

/// Runs `args` (no shell: the file names are arguments, never parsed as a command) and gives its exit code
/// and what it wrote to standard output; -1 when it could not be started or did not end normally.
int runChild(const std::vector<std::string>& args, std::string& out) {
    int pipeFds[2];
    // Close-on-exec keeps the raw pipe ends out of the child; the copy dup2 makes as its standard
    // output stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // These pointers borrow from `args`, which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        // posix_spawn returns the error number itself, so errno is not consulted.
        out = std::string("cannot start the check: ") + std::strerror(spawned);
        return -1;
    }
    char buf[4096];
    // Read returns 0 only once every write end is closed, which is why the parent closed its own
    // copy first. Draining before waitpid also keeps a child with much output from blocking on a
    // full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buf, size_t(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

RunsProof CheckRuns(const std::filesystem::path& executable, const std::vector<std::filesystem::path>& runs) {
    RunsProof proof;
    std::set<int> levels;
    std::vector<std::string> args{executable.string(), "--verify"};
    for (const auto& path : runs) {
        std::string error;
        const auto run = best_runs::read(path, error);
        if (!run) {
            proof.why = error;
            return proof;
        }
        // Level 2 of world 1 becomes 102; two runs of one level count once here, though both add
        // to the time.
        levels.insert(run->level.world * 100 + run->level.level);
        proof.seconds += run->time;
        proof.assisted |= !run->assists.empty();
        args.push_back(path.string());
    }
    proof.levels = int(levels.size());
    if (runs.empty()) return proof;
    std::string out;
    const int code = runChild(args, out);
    proof.allTrue = code == 0;
    if (!proof.allTrue) {
        // The first refusal names the run that does not hold.
        const size_t at = out.find("refused: ");
        // The 9 skips "refused: " itself: in "refused: a.run\n" the newline is at 14, so 14 - 0 -
        // 9 = 5 characters remain.
        proof.why = at == std::string::npos ? (out.empty() ? "the check failed" : out)
                                            : out.substr(at + 9, out.find('\n', at) - at - 9);
    }
    return proof;
}

}  // namespace hl
