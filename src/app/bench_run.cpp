/*
 * Measures the game by playing one level several times in child processes and tabulating the
 * figures. RunBench starts each child through RunOnce, which reads the child's standard output
 * through a pipe. In the child, BenchMeter prints a marker after the first frame and a line of
 * figures at the end. ParseBenchResult turns that line into a sample, RunOnce adds what it sees
 * from outside (time to first frame, peak memory), and FormatBenchTable reduces the samples to
 * min, median and max.
 */
#include "app/bench_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/log.h"
#include "frame/text_reader.h"
#include "game/scene_names.h"
#include "platform/audio/audio_clips.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves this declaration to the program; RunOnce passes it on so that a child gets the
// parent's environment.
extern char** environ;
#define HEARTLEAP_BENCH_PROCESSES 1
#endif

namespace hl {
namespace {

// The words between child and parent: BenchMeter writes them, RunOnce and ParseBenchResult look
// for them.
constexpr const char* kFirstFrameLine = "bench-first-frame";
constexpr const char* kResultWord = "bench-result";
constexpr const char* kDefaultLevel = "1-1";

// Counts from the start of the process, so the first reading in frameDone already holds the whole
// cost of start-up.
double ProcessCpuSeconds() {
    // Every thread of the process: the music and the mixer count as much as the frame loop.
#ifdef HEARTLEAP_BENCH_PROCESSES
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

Options BenchRunOptions(const Options& given) {
    Options o = given;
    // The caller's own headless flag is overwritten: benchRun alone decides, and without it the
    // run is a window run.
    o.headless = given.benchRun && *given.benchRun == "headless";
    if (!o.level) o.level = kDefaultLevel;
    // Dereferenced without a check, so the level must already be a valid level name here.
    const LevelId id = *ParseLevelName(*o.level);
    // The content folder is a sibling of the asset root: with x/assets the replay is looked for in
    // x/content/levels.
    o.replay = (findAssetRoot().parent_path() / "content" / "levels" / (LevelSceneName(id.world, id.level) + ".run"))
                   .string();
    o.seed = 1;  // every run the same run
    return o;
}

// --- one run -------------------------------------------------------------------------------------------------

BenchMeter::BenchMeter(std::FILE* out) : out_(out) {}

void BenchMeter::frameDone() {
    // Each call counts a frame, but only the first goes on to set the marks that finish()
    // subtracts.
    if (frames_++ > 0) return;
    firstCpu_ = ProcessCpuSeconds();
    firstWall_ = std::chrono::steady_clock::now();
    std::fprintf(out_, "%s\n", kFirstFrameLine);
    // Output to a pipe is buffered in blocks; without the flush the parent would get this line
    // late and time the first frame too long.
    std::fflush(out_);
}

// Needs a frameDone() before it, since firstWall_ is set there. After 601 frames it writes
// frames=600; after a single frame it writes frames=0, which ParseBenchResult refuses.
void BenchMeter::finish() {
    const double cpu = ProcessCpuSeconds() - firstCpu_;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstWall_).count();
    // The frames after the first, over the time after it: start-up is measured on its own.
    std::fprintf(out_, "%s frames=%d cpu=%.6f wall=%.6f start-cpu=%.6f cleared=%d\n", kResultWord,
                 std::max(frames_ - 1, 0), cpu, wall, firstCpu_, cleared_ ? 1 : 0);
    std::fflush(out_);
}

// On failure `sample` keeps its old value. On success it is replaced whole, which resets
// firstFrameSeconds and peakMegabytes to 0 because the line does not carry them.
bool ParseBenchResult(const std::string& line, BenchSample& sample, std::string& error) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty() || words[0] != kResultWord) {
        error = "expected a line starting '" + std::string(kResultWord) + "', found " + Quoted(line, 200);
        return false;
    }
    BenchSample s;
    // -1 means not seen yet; no accepted figure is negative, so the check after the loop can tell
    // a missing one.
    double cpu = -1, wall = -1, startCpu = -1;
    int frames = -1, cleared = -1;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view w = words[i];
        const size_t eq = w.find('=');
        const std::string_view key = w.substr(0, eq == std::string_view::npos ? w.size() : eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : w.substr(eq + 1);
        bool ok = false;
        // frames and wall must be above zero because both are divisors below, while cpu may be 0.
        if (key == "frames") ok = ParseWhole(value, frames) && frames > 0;
        else if (key == "cpu") ok = ParseNumber(value, cpu) && cpu >= 0;
        else if (key == "wall") ok = ParseNumber(value, wall) && wall > 0;
        else if (key == "start-cpu") ok = ParseNumber(value, startCpu) && startCpu >= 0;
        else if (key == "cleared") ok = ParseWhole(value, cleared) && (cleared == 0 || cleared == 1);
        // An unknown key also ends here, so a figure added to finish() needs its branch above. A
        // repeated key is accepted and the last value counts.
        if (!ok) {
            error = "bad or unknown figure " + Quoted(std::string(w)) + " in " + Quoted(line, 200);
            return false;
        }
    }
    if (frames < 0 || cpu < 0 || wall < 0 || startCpu < 0 || cleared < 0) {
        error = "a figure is missing from " + Quoted(line, 200);
        return false;
    }
    s.frames = frames;
    s.cpuMsPerFrame = 1000.0 * cpu / frames;
    s.framesPerSecond = frames / wall;
    s.startCpuSeconds = startCpu;
    s.cleared = cleared == 1;
    sample = s;
    return true;
}

// --- the table ---------------------------------------------------------------------------------------------

Spread SpreadOf(std::vector<double> values) {
    // No values give three zeros; front() and back() below need at least one.
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorted 1 2 3 4 has n = 4 and takes the mean of indexes 1 and 2, so 2.5; three values take
    // index 1.
    const double mid = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), mid, values.back()};
}

std::string FormatBenchTable(const BenchRows& rows) {
    // The member pointer lets one loop fill every column, so a new figure needs only another entry
    // in the array below.
    struct Column {
        const char* head;
        double BenchSample::*field;
        int decimals;
    };
    const Column columns[] = {
        {"CPU ms/frame", &BenchSample::cpuMsPerFrame, 2},
        {"frames/s", &BenchSample::framesPerSecond, 0},
        {"first frame s", &BenchSample::firstFrameSeconds, 3},
        {"CPU to first frame s", &BenchSample::startCpuSeconds, 3},
        {"peak MB", &BenchSample::peakMegabytes, 0},
    };
    std::string out = rows.title + "\n\n| run |";
    for (const Column& c : columns) out += std::string(" ") + c.head + " |";
    out += "\n|---|";
    for (size_t i = 0; i < std::size(columns); ++i) out += "---|";
    out += "\n";
    for (const auto& [name, samples] : rows.rows) {
        // A kind with no finished run gets no row, rather than a row of zeros.
        if (samples.empty()) continue;
        out += "| " + name + " |";
        for (const Column& c : columns) {
            std::vector<double> v;
            for (const BenchSample& s : samples) v.push_back(s.*c.field);
            const Spread sp = SpreadOf(v);
            out += " " + Fixed(sp.min, c.decimals) + " / " + Fixed(sp.median, c.decimals) + " / " +
                   Fixed(sp.max, c.decimals) + " |";
        }
        out += "\n";
    }
    out += "\nEach cell: min / median / max of the runs. CPU is every thread's, after the first frame.\n";
    return out;
}

// --- the whole bench -------------------------------------------------------------------------------------

#ifdef HEARTLEAP_BENCH_PROCESSES
namespace {

std::string LastLines(const std::filesystem::path& file, size_t count) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    // Ten lines with a count of 8 start at index 2. The comparison comes first because the
    // unsigned subtraction would wrap for a shorter file.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += "    " + lines[i] + "\n";
    return out;
}

// The renderer line a window run logs ("renderer: software, ..."), for the table's title.
std::string RendererOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    // The first match wins, and 10 is the length of "renderer: ", so only the text after it is
    // returned.
    for (std::string l; std::getline(in, l);)
        if (const size_t at = l.find("renderer: "); at != std::string::npos) return l.substr(at + 10);
    return {};
}

struct RunOutcome {
    bool ok = false;
    BenchSample sample;
    std::string error;     // when not ok
    std::string renderer;  // window runs
};

// One child from start to end: make a folder, spawn, read its output until it closes, wait for it,
// then judge the outcome. Once the folder exists, each way out removes it again.
RunOutcome RunOnce(const std::string& exe, const std::string& kind, const Options& options) {
    RunOutcome r;
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "heartleap-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so from here on `folder` holds the
    // real name.
    if (!mkdtemp(folder.data())) {
        r.error = "cannot make a save folder for the run in " + folder + ": " + std::strerror(errno);
        return r;
    }
    // The log lives in the folder that is removed at the end, so it has to be read before that.
    const std::filesystem::path log = std::filesystem::path(folder) / "run.log";
    std::vector<std::string> args = {exe, "--bench-run", kind, "--level", *options.level, "--save-dir", folder,
                                     "--renderer", options.renderer};
    if (options.size)
        args.insert(args.end(), {"--size", std::to_string(options.size->width) + "x" +
                                               std::to_string(options.size->height)});
    // These pointers reach into the strings of `args`, which must stay unchanged until the spawn.
    // The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        r.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        std::filesystem::remove_all(folder, ec);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order added: the write end has to become its standard
    // output before the original descriptor is closed.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Taken before the spawn, so loading the program counts towards the first frame.
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: while it stays open the pipe never reports its end,
    // and the reading loop below would hang after the child exits.
    close(fds[1]);
    // posix_spawn returns the error number itself, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        close(fds[0]);
        r.error = "cannot start " + exe + ": " + std::strerror(spawned);
        std::filesystem::remove_all(folder, ec);
        return r;
    }
    std::FILE* out = fdopen(fds[0], "r");
    std::string result;
    bool sawFirst = false;
    char* line = nullptr;
    size_t cap = 0;
    // Reads until the child's end of the pipe closes. This comes before the wait because a child
    // blocked on a full pipe would never exit.
    for (ssize_t n; out && (n = getline(&line, &cap, out)) > 0;) {
        std::string l(line, size_t(n));
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        if (l == kFirstFrameLine && !sawFirst) {
            sawFirst = true;
            // Timed when the line arrives, on the parent's clock; it stays 0 if the marker never
            // comes.
            r.sample.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        } else if (l.starts_with(kResultWord)) {
            // If several result lines arrive, the last one is used.
            result = l;
        }
    }
    std::free(line);
    if (out) std::fclose(out);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage for children would give the largest
    // peak of the runs so far. A wait broken by a signal is tried again.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    r.renderer = RendererOf(log);
    // Set aside because ParseBenchResult overwrites the whole sample.
    const double first = r.sample.firstFrameSeconds;
    std::string why;
    // The exit status is judged first, so a child that printed its figures and then crashed still
    // counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = kind + " run ended with " +
                  (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                     : "signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0)) +
                  "; the end of its log:\n" + LastLines(log, 8);
    } else if (!ParseBenchResult(result, r.sample, why)) {
        r.error = kind + " run: " + why + "; the end of its log:\n" + LastLines(log, 8);
    } else {
        r.ok = true;
        r.sample.firstFrameSeconds = first;
        r.sample.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
    }
    std::filesystem::remove_all(folder, ec);
    return r;
}

}  // namespace

int RunBench(const Options& given) {
    Options options = given;
    if (!options.level) options.level = kDefaultLevel;
    std::error_code ec;
    // The running program's own path, so the children run the same executable.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::error("--bench: cannot find its own program to start the runs (/proc/self/exe): " + ec.message());
        return 1;
    }
    // Used only for its replay path, so a level without a replay is reported before any child
    // starts.
    const Options probe = BenchRunOptions(options);
    if (!std::filesystem::is_regular_file(*probe.replay, ec)) {
        Log::error("--bench: level " + *options.level + " has no replay to play (" + *probe.replay + ")");
        return 1;
    }
    std::vector<std::string> kinds;
    if (!options.headless) kinds.push_back("window");
    kinds.push_back("headless");

    BenchRows rows;
    // Rows are in the order of `kinds`, so the index k below serves `kinds`, `failed` and `rows`
    // alike.
    for (const std::string& k : kinds) rows.rows.push_back({k, {}});
    std::vector<bool> failed(kinds.size(), false);
    std::string renderer;
    int code = 0, frames = 0;
    const bool progress = isatty(STDERR_FILENO) != 0;  // a count that rewrites itself, for a person watching
    // Interleaved, so a machine that gets busier part-way weighs on both kinds alike.
    for (int run = 0; run < options.benchRuns; ++run)
        for (size_t k = 0; k < kinds.size(); ++k) {
            // After a failed run its kind is not started again, while the other kind goes on.
            if (failed[k]) continue;
            if (progress)
                std::fprintf(stderr, "\r--bench: %s run %d of %d   ", kinds[k].c_str(), run + 1, options.benchRuns);
            RunOutcome o = RunOnce(exe.string(), kinds[k], options);
            if (!o.ok) {
                if (progress) std::fprintf(stderr, "\n");
                Log::error("--bench: " + o.error);
                failed[k] = true;
                code = 1;
                continue;
            }
            // Milder than a failed run: the exit code becomes 1, but the sample still enters the
            // table and the kind keeps running.
            if (!o.sample.cleared) {
                if (progress) std::fprintf(stderr, "\n");
                Log::error("--bench: the " + kinds[k] + " run " + std::to_string(run + 1) +
                           " did not clear level " + *options.level + " along its replay");
                code = 1;
            }
            if (!o.renderer.empty()) renderer = o.renderer;
            // The title shows the count of the last good run, or 0 if there was none.
            frames = o.sample.frames;
            rows.rows[k].second.push_back(o.sample);
        }
    // Blanks the progress text with 60 spaces and returns to the start of the line.
    if (progress) std::fprintf(stderr, "\r%60s\r", "");
    // The fallback is only printed: RunOnce passes no --size when none was given, so these numbers
    // must match the size a run takes by itself.
    const ScreenSize size = options.size.value_or(ScreenSize{1280, 720});
    rows.title = "heartleap --bench: level " + *options.level + " along its replay, " + std::to_string(frames) +
                 " frames after the first, " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 ", " + std::to_string(options.benchRuns) + " runs of each" +
                 (renderer.empty() ? std::string() : ", window renderer " + renderer);
    std::printf("%s", FormatBenchTable(rows).c_str());
    std::fflush(stdout);
    return code;
}
#else
// Built where child processes are not available; the parsing and table functions above are
// compiled there too.
int RunBench(const Options&) {
    Log::error("--bench starts a process for each run, which this platform's build does not do");
    return 1;
}
#endif

}  // namespace hl
