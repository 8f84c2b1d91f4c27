#include "state/key_value_store.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <ctime>

#include "frame/log.h"
#include "state/durable_file.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

bool sameValue(const RecordValue& a, const RecordValue& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats, so NaN equals itself and -0.0 differs from 0.0: what is written is what counts.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

struct MovedAside {
    fs::path to;  // where the file went; empty when it could not be moved
    durable_file::Error error;
};

// Renames a damaged file to "<name>.corrupt-<time>" next to it; never replaces an earlier damaged file.
MovedAside moveAside(const fs::path& file) {
    std::string base = file.string() + std::string(KeyValueStore::kDamagedSuffix) + timestamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    if (auto err = durable_file::rename(file, target); !err.empty()) return {{}, err};
    return {target, {}};
}

struct LoadedFile {
    durable_file::ReadStatus status = durable_file::ReadStatus::Missing;
    RecordEntries entries;
    std::string bytes;
    std::string problem;  // why the file cannot be used; empty when it can
};

LoadedFile loadFile(const fs::path& path) {
    LoadedFile f;
    durable_file::Error err;
    f.status = durable_file::read(path, f.bytes, err, KeyValueStore::kMaxFileBytes);
    if (f.status == durable_file::ReadStatus::Failed) {
        f.problem = err;
    } else if (f.status == durable_file::ReadStatus::Ok) {
        auto parsed = record_format::parse(f.bytes);
        if (parsed.error)
            f.problem = parsed.error->describe();
        else
            f.entries = std::move(parsed.entries);
    }
    return f;
}

bool usable(const LoadedFile& f) {
    return f.status == durable_file::ReadStatus::Ok && f.problem.empty();
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const fs::path& dir) {
    open(dir);
}

KeyValueStore::~KeyValueStore() {
    flush();
    lock_.release();
}

KeyValueStore& KeyValueStore::shared() {
    // The log must outlive the shared store, whose destructor may report a failed last save.
    (void)Log::captured();
    static KeyValueStore store;
    return store;
}

fs::path KeyValueStore::defaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base-directory convention says a relative value is to be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "heartleap";
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    if (homeDir.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) return {};
    return fs::path(homeDir) / ".local" / "share" / "heartleap";
}

fs::path KeyValueStore::sibling(std::string_view suffix) const {
    return dir_ / (std::string(kRecordName) + std::string(suffix));
}
fs::path KeyValueStore::recordPath() const {
    return dir_.empty() ? fs::path() : dir_ / kRecordName;
}
fs::path KeyValueStore::backupPath() const {
    return dir_.empty() ? fs::path() : sibling(kBackupSuffix);
}

KeyValueStore::Opened KeyValueStore::open(const fs::path& dir) {
    flush();
    lock_.release();
    hold_ = Hold::None;
    holder_.clear();
    dir_ = dir;
    entries_.clear();
    scratch_.reset();
    dirty_ = false;
    recordSound_ = false;
    recordBytes_.clear();
    damaged_.clear();
    saveFailing_ = false;
    lastSaveError_.clear();
    backupWarned_ = false;
    syncWarned_ = false;
    if (dir_.empty()) return Opened::Empty;
    // Held before reading, so that no other copy can save between what this one reads and what it writes.
    if (durable_file::createDirectories(dir_).empty()) takeHold();
    return load();
}

void KeyValueStore::close() {
    open({});
}

KeyValueStore::Opened KeyValueStore::load() {
    const fs::path record = recordPath(), backup = backupPath();
    LoadedFile main = loadFile(record);
    if (usable(main)) {
        entries_ = std::move(main.entries);
        recordSound_ = true;
        recordBytes_ = std::move(main.bytes);
        return Opened::Record;
    }

    // Say what happened to a damaged file, keeping it for whoever wants to look at it.
    auto setAside = [this](const fs::path& file) -> std::string {
        if (readOnly()) return "left it in place, as another copy of the game holds the folder";
        MovedAside moved = moveAside(file);
        if (!moved.to.empty()) return "moved it to " + moved.to.string();
        damaged_.push_back(file);
        return "could not move it aside (" + moved.error + "), so it is left in place and not saved over";
    };

    std::string message;
    if (main.status == durable_file::ReadStatus::Missing)
        message = "the saved record " + record.string() + " is missing";
    else
        message =
            "the saved record " + record.string() + " is damaged (" + main.problem + "); " + setAside(record);

    LoadedFile bak = loadFile(backup);
    Opened result = Opened::Empty;
    if (usable(bak)) {
        entries_ = std::move(bak.entries);
        // The values are in memory; the first save writes them as the record again.
        dirty_ = !readOnly();
        result = Opened::Backup;
        message += "; loaded the backup " + backup.string() + " instead";
    } else if (bak.status == durable_file::ReadStatus::Missing) {
        // No record and no backup is simply the first start.
        if (main.status == durable_file::ReadStatus::Missing) return Opened::Empty;
        message += "; there is no backup, so the game starts from the default values";
    } else {
        const char* also = main.status == durable_file::ReadStatus::Missing ? "" : " too";
        message += "; the backup " + backup.string() + " is damaged" + also + " (" + bak.problem + "); " +
                   setAside(backup) + "; the game starts from the default values";
    }
    Log::error(message);
    return result;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void KeyValueStore::set(std::string_view key, RecordValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        // The game rewrites unchanged values all the time (every stage end saves the whole progress);
        // those must not cost a save.
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    if (!scratch_) dirty_ = true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    if (!scratch_) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    if (!scratch_) dirty_ = true;
}

void KeyValueStore::beginScratch() {
    if (scratch_) return;
    flush();
    scratch_ = entries_;
}

void KeyValueStore::endScratch() {
    if (!scratch_) return;
    entries_ = std::move(*scratch_);
    scratch_.reset();
}

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    if (dir_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string err = save();
    if (err.empty()) {
        dirty_ = false;
        if (saveFailing_) Log::line("saved the record to " + recordPath().string() + " again");
        saveFailing_ = false;
        lastSaveError_.clear();
        return true;
    }
    if (!saveFailing_) {
        if (readOnly())
            Log::error("not saving to " + recordPath().string() + ": " + err);
        else
            Log::error("could not save the record to " + recordPath().string() + " (" + err +
                       "); the values stay in memory and the game tries again at the next save");
        saveFailing_ = true;
    }
    lastSaveError_ = err;
    return false;
}

void KeyValueStore::takeHold() {
    durable_file::Error why;
    switch (lock_.acquire(dir_ / kLockName, why)) {
        case durable_file::FolderLock::Status::Held:
            hold_ = Hold::Held;
            removeLeftovers();
            break;
        case durable_file::FolderLock::Status::InUse:
            hold_ = Hold::InUse;
            holder_ = why;
            break;
        case durable_file::FolderLock::Status::Unsupported:
            hold_ = Hold::Unlockable;
            Log::error("cannot lock the save folder " + dir_.string() + " (" + why +
                       "); saving without a lock, so do not start a second copy of the game on it");
            break;
        case durable_file::FolderLock::Status::Failed:
            break;  // a folder that cannot be written yet: tried again at the next save
    }
}

std::string KeyValueStore::ensureHold() {
    if (hold_ == Hold::None) {
        if (auto err = durable_file::createDirectories(dir_); !err.empty()) return err;
        takeHold();
    }
    switch (hold_) {
        case Hold::Held:
        case Hold::Unlockable: return {};
        case Hold::InUse:
            // For good: the values were read while the other copy was saving, so writing them later could
            // undo what it saved since.
            return "the save folder " + dir_.string() + " is in use by another copy of the game (" + holder_ +
                   "); this copy does not save";
        case Hold::None: break;
    }
    return "cannot lock the save folder " + dir_.string();
}

// Temporary files of saves that a crash or a kill interrupted. Only the holder of the folder may remove
// them: without the lock, one of them could be another copy's save in progress.
void KeyValueStore::removeLeftovers() const {
    const std::string temp = std::string(kRecordName) + std::string(kTempSuffix);
    const std::string backupTemp = std::string(kRecordName) + std::string(kBackupSuffix) + std::string(kTempSuffix);
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(temp, 0) == 0 || name.rfind(backupTemp, 0) == 0) durable_file::removeQuietly(it->path());
    }
}

namespace {

// Whether `path` holds exactly `bytes`.
bool holds(const fs::path& path, const std::string& bytes) {
    std::string onDisk;
    durable_file::Error ignored;
    return durable_file::read(path, onDisk, ignored, KeyValueStore::kMaxFileBytes) ==
               durable_file::ReadStatus::Ok &&
           onDisk == bytes;
}

}  // namespace

std::string KeyValueStore::save() {
    if (auto err = ensureHold(); !err.empty()) return err;
    while (!damaged_.empty()) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(damaged_.back(), ec))) {
            damaged_.pop_back();  // someone else has moved it
            continue;
        }
        MovedAside moved = moveAside(damaged_.back());
        if (moved.to.empty()) return "the damaged file is still in the way: " + moved.error;
        Log::line("moved the damaged file " + damaged_.back().string() + " to " + moved.to.string());
        damaged_.pop_back();
    }

    const fs::path record = recordPath();
    std::string bytes = record_format::encode(entries_);
    fs::path temp;
    if (auto err = durable_file::writeNewAndSync(sibling(kTempSuffix), bytes, temp); !err.empty()) {
        if (!temp.empty()) durable_file::removeQuietly(temp);
        return err;
    }

    // The record about to be replaced becomes the backup, but only once the new record is in place: until
    // then it waits under a name of its own, so a save that fails leaves the backup as it was. A second name
    // for the same file costs no copy; file systems without hard links get a copy of the bytes last saved.
    fs::path backupTemp;
    std::string backupError;
    if (recordSound_) {
        const fs::path stem = sibling(std::string(kBackupSuffix) + std::string(kTempSuffix));
        backupError = durable_file::linkNew(record, stem, backupTemp);
        if (!backupError.empty()) {
            std::string copyErr = durable_file::writeNewAndSync(stem, recordBytes_, backupTemp);
            if (copyErr.empty()) {
                backupError.clear();
            } else {
                if (!backupTemp.empty()) durable_file::removeQuietly(backupTemp);
                backupTemp.clear();
                backupError += "; " + copyErr;
            }
        }
    }

    if (auto err = durable_file::rename(temp, record); !err.empty()) {
        durable_file::removeQuietly(temp);
        // The call may fail after the rename has happened (a network share losing its answer); what is on
        // disk decides whether this save is done.
        if (!holds(record, bytes)) {
            if (!backupTemp.empty()) durable_file::removeQuietly(backupTemp);
            return err;
        }
    }
    recordSound_ = true;
    recordBytes_ = std::move(bytes);

    if (!backupTemp.empty()) {
        if (auto err = durable_file::rename(backupTemp, backupPath()); !err.empty()) {
            durable_file::removeQuietly(backupTemp);
            backupError = err;
        }
    }
    if (!backupError.empty() && !backupWarned_) {
        Log::error("could not keep the backup " + backupPath().string() + " (" + backupError +
                   "); the record is saved without one");
        backupWarned_ = true;
    }
    // The new record is in place and saved; a folder that cannot be flushed only leaves its name less sure
    // to survive a power cut. Saying so once is enough: failing the save would retry it, and the retry would
    // turn the backup into a copy of this very record.
    if (auto err = durable_file::syncDirectory(dir_); !err.empty() && !syncWarned_) {
        Log::error("saved the record to " + record.string() + ", but " + err +
                   ", so a power cut could still undo the save");
        syncWarned_ = true;
    }
    return {};
}

}  // namespace hl
