/*
 * Keeps two runs per level, the best one and the current attempt's, as files under the store's
 * folder or, when the store is closed or read-only, in memory. A best run gives way only to a
 * faster one without assists, while an attempt's run is stored without comparison. Files are
 * parsed and checked against the level as it is now each time they are read; runs in memory are
 * returned as they were stored.
 */
#include "stage/best_runs.h"

#include <map>
#include <set>

#include "frame/log.h"
#include "levels/level_builder.h"
#include "state/durable_file.h"
#include "state/key_value_store.h"

namespace hl::best_runs {
namespace {

namespace fs = std::filesystem;

// Hours of poses and inputs stay well under this; a larger file is no run of ours.
constexpr size_t kMaxKeptRunBytes = size_t(32) << 20;

// World 8, level 10 becomes 810; keys stay distinct as long as level numbers are below 100.
int key(LevelId id) {
    return id.world * 100 + id.level;
}

// The record in memory keeps its runs here, by key(level).
std::map<int, KeptRun> g_memory, g_memoryAttempt;
// Files whose trouble the log has told, with the reason, so a menu that asks every frame says it once.
std::map<std::string, std::string> g_told;

std::string fileName(LevelId id) {
    return LevelSceneName(id.world, id.level) + ".run";
}

// Taken from the level file as it stands now, so that a run recorded on a different version of the
// level can be told apart.
std::string levelFingerprintNow(LevelId id) {
    std::string text, error;
    if (!LevelFiles::read(LevelFiles::pathFor(id.world, id.level), text, error)) return {};
    return LevelFingerprint(text);
}

// The bytes go to a temporary file that is synced and then renamed over the target, so an
// interrupted write leaves the previous run in place. Syncing the directory makes the rename
// itself last. Each step runs only if those before it succeeded, so the error logged is the first
// one.
bool writeAtomically(const fs::path& path, const std::string& bytes) {
    fs::path temp;
    durable_file::Error e = durable_file::createDirectories(path.parent_path());
    if (e.empty()) e = durable_file::writeNewAndSync(path.string() + ".tmp", bytes, temp);
    if (e.empty()) e = durable_file::rename(temp, path);
    if (e.empty()) e = durable_file::syncDirectory(path.parent_path());
    if (e.empty()) return true;
    if (!temp.empty()) durable_file::removeQuietly(temp);
    Log::error("the run " + path.string() + " is not kept: " + e);
    return false;
}

// Logs again only when the reason for this path changes.
void tellOnce(const fs::path& path, const std::string& why) {
    std::string& told = g_told[path.string()];
    if (told == why) return;
    told = why;
    Log::error(why + "; the level counts as having no best run");
}

}  // namespace

fs::path folder() {
    const KeyValueStore& store = KeyValueStore::shared();
    // The empty path is the signal on which the functions below turn to the maps in memory.
    if (!store.isOpen() || store.readOnly()) return {};
    return store.directory() / "runs";
}

fs::path pathFor(LevelId level) {
    const fs::path dir = folder();
    return dir.empty() ? fs::path{} : dir / fileName(level);
}

fs::path attemptPathFor(LevelId level) {
    const fs::path dir = folder();
    return dir.empty() ? fs::path{} : dir / "attempt" / fileName(level);
}

std::optional<KeptRun> read(const fs::path& path, std::string& error) {
    std::string text;
    durable_file::Error io;
    switch (durable_file::read(path, text, io, kMaxKeptRunBytes)) {
        case durable_file::ReadStatus::Missing: error = path.string() + ": no such run"; return std::nullopt;
        case durable_file::ReadStatus::Failed: error = path.string() + ": cannot be read (" + io + ")"; return std::nullopt;
        case durable_file::ReadStatus::Ok: break;
    }
    std::optional<KeptRun> run = KeptRun::parse(text, path.string(), error);
    if (!run) {
        error += " (the run is damaged)";
        return std::nullopt;
    }
    // The fingerprint is that of the level named inside the run, which need not match the file's
    // name; load compares the two itself. On success this leaves error empty.
    error = WhyNotReplayable(*run, path.string(), levelFingerprintNow(run->level));
    if (!error.empty()) return std::nullopt;
    return run;
}

std::optional<KeptRun> load(LevelId level) {
    const fs::path path = pathFor(level);
    if (path.empty()) {
        auto it = g_memory.find(key(level));
        return it == g_memory.end() ? std::nullopt : std::optional<KeptRun>(it->second);
    }
    std::error_code ec;
    // A level without a best run is an ordinary case, so it returns before read would report it as
    // an error.
    if (!fs::exists(path, ec)) return std::nullopt;
    std::string error;
    std::optional<KeptRun> run = read(path, error);
    if (run && (run->level.world != level.world || run->level.level != level.level)) {
        error = path.string() + ": a run of level " + LevelSceneName(run->level.world, run->level.level) +
                ", not of " + LevelSceneName(level.world, level.level);
        run.reset();
    }
    // A good read forgets the earlier trouble, so the same one is logged again if it comes back.
    if (!run) tellOnce(path, error);
    else g_told.erase(path.string());
    return run;
}

bool Faster(const KeptRun& a, const KeptRun& b) {
    // The level clock counts whole seconds; within one, the run that reached the flag in fewer frames won.
    return a.time < b.time || (a.time == b.time && a.frames < b.frames);
}

std::optional<float> bestTime(LevelId level) {
    const std::optional<KeptRun> run = load(level);
    return run ? std::optional<float>(run->time) : std::nullopt;
}

bool offer(const KeptRun& run) {
    if (!run.assists.empty()) return false;  // a run helped along is no best run
    // A tie in both time and frames keeps the old run. A kept run that is damaged or no longer
    // replayable loads as nothing, so the new one replaces it whatever its time.
    if (const auto best = load(run.level); best && !Faster(run, *best)) return false;
    const fs::path path = pathFor(run.level);
    if (path.empty()) {
        g_memory[key(run.level)] = run;
        return true;
    }
    if (!writeAtomically(path, run.format())) return false;
    g_told.erase(path.string());
    return true;
}

// A run of level 1-1 starts a new attempt, so the previous attempt's runs are removed before it is
// stored.
void keepForAttempt(const KeptRun& run) {
    const bool first = run.level.world == 1 && run.level.level == 1;
    const fs::path path = attemptPathFor(run.level);
    if (path.empty()) {
        if (first) g_memoryAttempt.clear();
        g_memoryAttempt[key(run.level)] = run;
        return;
    }
    if (first) {
        std::error_code ec;
        // With ec given, a folder that doesn't exist yet makes an empty loop instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
            if (entry.path().extension() == ".run") durable_file::removeQuietly(entry.path());
    }
    // The attempt goes on even if this fails; writeAtomically has logged the reason.
    writeAtomically(path, run.format());
}

std::optional<KeptRun> loadAttempt(LevelId level, std::string& error) {
    const fs::path path = attemptPathFor(level);
    if (path.empty()) {
        auto it = g_memoryAttempt.find(key(level));
        if (it != g_memoryAttempt.end()) return it->second;
        error = "the attempt has no run of level " + LevelSceneName(level.world, level.level);
        return std::nullopt;
    }
    // Unlike in load, a missing file is an error here, and the caller gets the reason.
    return read(path, error);
}

}  // namespace hl::best_runs

namespace hl {
// Lists one path per level, ordered by world and then level, without checking that the files
// exist. With the runs in memory there are no files, so the list is empty.
std::vector<std::filesystem::path> AttemptRunFiles() {
    std::vector<std::filesystem::path> out;
    if (best_runs::folder().empty()) return out;
    for (int w = 1; w <= kWorldCount; ++w)
        for (int l = 1; l <= kLevelsPerWorld; ++l) out.push_back(best_runs::attemptPathFor({w, l}));
    return out;
}
}  // namespace hl

namespace hl::best_runs {

// Clears only what is in memory; run files on disk stay.
void reset() {
    g_memory.clear();
    g_memoryAttempt.clear();
    g_told.clear();
}

}  // namespace hl::best_runs
