#pragma once
// The platform's key-value store: int, float and string values by key, kept in one small text file per user.
//
// Reads and writes touch memory only. Setters mark the store dirty and flush(), which the game loop calls
// once at the end of every frame, writes the whole record when something changed: a temporary file of its own
// in the same folder, flushed to the disk, renamed over the record, then the folder flushed. A crash or power
// loss at any moment leaves either the old record or the new one, never a mix. The record before the last
// save is kept as a backup, and the backup changes only once the new record is in place.
//
// One store at a time saves into a folder: open() locks it (record.lock). A second store on a locked folder,
// in this process or another copy of the game, reads the record but never writes there (readOnly()), so it
// cannot damage the first one's record or undo its progress.
//
// Loading never fails: a damaged record is moved aside under a timestamped name, logged, and replaced by the
// backup when that is sound, else by an empty store (every loader of the user record then gives its default).
// A save that fails (folder not writable, disk full) is logged once; the values stay in memory and every
// following flush tries again. A save is judged by what is on disk: once the new record is in place it is
// saved, even when a later step (flushing the folder) reports an error.
//
// Only the game's main thread uses a store, so it has no mutex.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/durable_file.h"
#include "state/record_format.h"

namespace hl {

class KeyValueStore {
  public:
    /// Names inside the save folder.
    static constexpr std::string_view kRecordName = "record.txt";
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kTempSuffix = ".tmp";
    static constexpr std::string_view kDamagedSuffix = ".corrupt-";  // followed by YYYYMMDD-HHMMSS
    static constexpr std::string_view kLockName = "record.lock";
    /// A record is a few hundred bytes; anything this large is not one of ours.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    /// Where open() took the values from.
    enum class Opened { Empty, Record, Backup };

    /// An empty store that lives in memory only, until open().
    KeyValueStore();
    /// A store opened on `dir` (see open()).
    explicit KeyValueStore(const std::filesystem::path& dir);
    /// Saves what is still pending.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The process-wide store that UserData uses by default. In memory until the app opens it on the save
    /// folder at start.
    static KeyValueStore& shared();
    /// $XDG_DATA_HOME/heartleap, else ~/.local/share/heartleap; empty when the user has no home folder.
    static std::filesystem::path defaultDirectory();

    /// Saves what is pending for the folder open before, then replaces every value with the record saved in
    /// `dir` (the folder is created at the first save). An empty path keeps the store in memory.
    Opened open(const std::filesystem::path& dir);
    /// Saves what is pending, then forgets the folder and every value: an empty in-memory store again.
    void close();

    bool isOpen() const { return !dir_.empty(); }
    /// Another store (another copy of the game) holds the folder: values were read from it, nothing is saved.
    bool readOnly() const { return hold_ == Hold::InUse; }
    /// Who holds the folder when readOnly() ("held by process 4242").
    const std::string& holder() const { return holder_; }
    /// The last save failed and what it would have written is still only in memory.
    bool saveFailing() const { return saveFailing_; }
    /// Why the last save failed; empty after a good one.
    const std::string& lastSaveError() const { return lastSaveError_; }
    const std::filesystem::path& directory() const { return dir_; }
    std::filesystem::path recordPath() const;
    std::filesystem::path backupPath() const;

    /// The stored value, or `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// A key holds one value of one type; setting another type replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the record when something changed since the last save; costs next to nothing otherwise.
    /// True when nothing is left unsaved. An in-memory store has nothing to save.
    bool flush();
    /// Something changed and is not yet saved.
    bool dirty() const { return dirty_; }
    size_t size() const { return entries_.size(); }

    /// Scratch: from now on values written are read back as usual but never saved, and endScratch() brings
    /// back every value as it was (watching a kept run plays a level, whose rules write the record). What was
    /// pending is saved first.
    void beginScratch();
    void endScratch();
    bool inScratch() const { return scratch_.has_value(); }

  private:
    void set(std::string_view key, RecordValue value);
    Opened load();
    std::string save();  // empty on success, else what failed
    void takeHold();
    std::string ensureHold();  // empty when this store may write the folder
    void removeLeftovers() const;
    std::filesystem::path sibling(std::string_view suffix) const;

    std::filesystem::path dir_;
    RecordEntries entries_;
    bool dirty_ = false;
    // The record file on disk is one we read or wrote whole, so it may become the backup.
    bool recordSound_ = false;
    // Bytes of that sound record, for file systems that cannot hard-link the backup.
    std::string recordBytes_;
    // Damaged files that could not be moved aside yet; no save may replace them until they are.
    std::vector<std::filesystem::path> damaged_;
    bool saveFailing_ = false;
    std::string lastSaveError_;
    bool backupWarned_ = false;
    bool syncWarned_ = false;
    // Whether this store may write its folder. Unlockable: the file system has no locks, so the store saves
    // as before (its temporary files are its own, so even then two writers never mix bytes).
    enum class Hold { None, Held, InUse, Unlockable };
    Hold hold_ = Hold::None;
    std::string holder_;
    durable_file::FolderLock lock_;
    // The values as they were when the scratch began.
    std::optional<RecordEntries> scratch_;
};

}  // namespace hl
