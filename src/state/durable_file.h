#pragma once
// The few file operations a crash-safe save needs, each reporting why it failed. POSIX calls rather than
// streams, because only a file descriptor can be flushed to the disk.
//
// Every step that changes the disk goes through one seam, so tests can make any step fail (a full disk, an
// I/O error, a short write) or stop the process there, and check that a save still leaves a whole record.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace hl::durable_file {

/// Empty on success, else what failed and why ("write /x/record.txt.tmp-12-0: No space left on device").
using Error = std::string;

enum class ReadStatus { Ok, Missing, Failed };

/// Reads the whole file into `out`. A file larger than `maxBytes` fails rather than filling memory.
ReadStatus read(const std::filesystem::path& path, std::string& out, Error& error, size_t maxBytes);

/// Creates or truncates `path`, writes every byte and waits until they are on the disk.
Error writeAndSync(const std::filesystem::path& path, std::string_view bytes);

/// Creates a file that did not exist, named `stem` + "-<process>-<n>", writes every byte and waits until they
/// are on the disk. Exclusive creation means no other writer, in this process or another, shares the file.
/// `created` names the file, also after a failure once it exists (so the caller can remove it).
Error writeNewAndSync(const std::filesystem::path& stem, std::string_view bytes, std::filesystem::path& created);

/// Atomic replace within one folder.
Error rename(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes renames and links in the folder durable.
Error syncDirectory(const std::filesystem::path& dir);

/// Makes a new name, `stem` + "-<process>-<n>" as for writeNewAndSync, for the file `existing`.
Error linkNew(const std::filesystem::path& existing, const std::filesystem::path& stem,
              std::filesystem::path& created);

/// Creates the folder and its parents when missing.
Error createDirectories(const std::filesystem::path& dir);

/// Removes the file when it exists; errors are ignored (used to tidy up after a failed write).
void removeQuietly(const std::filesystem::path& path);

/// An exclusive hold on a folder for as long as the object lives: one lock file in it, locked with flock, so
/// the hold ends with the process however it ends. Holds on the same folder exclude each other within one
/// process as well as between processes.
class FolderLock {
  public:
    enum class Status {
        Held,         // this object holds the folder
        InUse,        // someone else holds it
        Unsupported,  // the file system cannot lock (some network shares); nothing is held
        Failed,       // the lock file could not be opened (a missing or read-only folder)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Tries once, without waiting. When it fails, `error` says why; for InUse it names the process holding
    /// the folder when that is known.
    Status acquire(const std::filesystem::path& lockFile, Error& error);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// --- the seam -------------------------------------------------------------------------------------------

/// The steps of writing files, in the order a save takes them.
enum class Step { Create, Write, Sync, Close, Link, Rename, OpenFolder, SyncFolder };
const char* stepName(Step step);

/// What the seam does to one step.
struct Fault {
    /// The step fails with this errno value (0: it runs as usual).
    int error = 0;
    /// The step is carried out first and only then reported as failed (a folder sync that fails after the
    /// rename it was to make durable, a rename that happened although the call reports an error).
    bool afterTheCall = false;
    /// A Write step writes at most this many bytes this time (a short write, as a nearly full disk gives).
    size_t writeAtMost = static_cast<size_t>(-1);
};

/// Asked before every step; tests install one, the game never does. Empty removes it.
using FaultHook = std::function<Fault(Step step, const std::filesystem::path& path)>;
void setFaultHook(FaultHook hook);

}  // namespace hl::durable_file
