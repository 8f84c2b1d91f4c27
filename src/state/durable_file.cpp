#include "state/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace hl::durable_file {
namespace {

Error describe(std::string_view what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::generic_category().message(err);
}

FaultHook& hook() {
    static FaultHook h;
    return h;
}

Fault ask(Step step, const std::filesystem::path& path) {
    return hook() ? hook()(step, path) : Fault{};
}

// Runs one step through the seam: `call` is the real system call, returning -1 with errno set on failure.
template <typename Call>
auto run(Step step, const std::filesystem::path& path, Call call) -> decltype(call()) {
    const Fault f = ask(step, path);
    if (f.error != 0 && !f.afterTheCall) {
        errno = f.error;
        return -1;
    }
    auto rc = call();
    if (f.error != 0 && rc >= 0) {
        if (step == Step::Create) ::close(static_cast<int>(rc));
        errno = f.error;
        return -1;
    }
    return rc;
}

// Closes on every path out, so a failed write never leaks a descriptor.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    /// Hands the descriptor over; the guard no longer closes it.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    /// Closes now and reports the error (a delayed write error may surface only here).
    int close(const std::filesystem::path& path) {
        int fd = fd_;
        fd_ = -1;
        const Fault f = ask(Step::Close, path);
        int rc = ::close(fd);
        if (f.error != 0) {
            errno = f.error;
            return -1;
        }
        return rc;
    }

  private:
    int fd_;
};

// Writes every byte of `bytes` to a file just created at `path`, then flushes and closes it.
Error fill(Fd& fd, const std::filesystem::path& path, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const Fault f = ask(Step::Write, path);
        if (f.error != 0) return describe("write", path, f.error);
        const size_t want = std::min(bytes.size() - done, f.writeAtMost);
        ssize_t n = ::write(fd.get(), bytes.data() + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return describe("write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (run(Step::Sync, path, [&] { return ::fsync(fd.get()); }) != 0)
        return describe("flush to disk", path, errno);
    if (fd.close(path) != 0) return describe("close", path, errno);
    return {};
}

}  // namespace

const char* stepName(Step step) {
    switch (step) {
        case Step::Create: return "create";
        case Step::Write: return "write";
        case Step::Sync: return "sync";
        case Step::Close: return "close";
        case Step::Link: return "link";
        case Step::Rename: return "rename";
        case Step::OpenFolder: return "open folder";
        case Step::SyncFolder: return "sync folder";
    }
    return "?";
}

void setFaultHook(FaultHook h) {
    hook() = std::move(h);
}

ReadStatus read(const std::filesystem::path& path, std::string& out, Error& error, size_t maxBytes) {
    out.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR: a file stands where the folder should be, so there is no record either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        error = describe("open", path, errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = describe("stat", path, errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file";
        return ReadStatus::Failed;
    }
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("read", path, errno);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return ReadStatus::Failed;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    return ReadStatus::Ok;
}

Error writeAndSync(const std::filesystem::path& path, std::string_view bytes) {
    Fd fd(run(Step::Create, path,
              [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }));
    if (fd.get() < 0) return describe("create", path, errno);
    return fill(fd, path, bytes);
}

namespace {

// The next name of the form `stem`-<process>-<n>; the counter is shared so no two calls in a process race.
std::filesystem::path freshName(const std::filesystem::path& stem) {
    static std::atomic<unsigned> counter{0};
    return stem.string() + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

constexpr int kNameAttempts = 100;

}  // namespace

Error writeNewAndSync(const std::filesystem::path& stem, std::string_view bytes,
                      std::filesystem::path& created) {
    created.clear();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path path = freshName(stem);
        Fd fd(run(Step::Create, path, [&] {
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        }));
        if (fd.get() < 0) {
            // A name left by an earlier process of the same number: take the next.
            if (errno == EEXIST) continue;
            // The name carries this process's number, so whatever a failed call left under it is ours.
            const int err = errno;
            removeQuietly(path);
            return describe("create", path, err);
        }
        created = path;
        return fill(fd, path, bytes);
    }
    return "create " + stem.string() + "-*: every name tried is taken";
}

Error linkNew(const std::filesystem::path& existing, const std::filesystem::path& stem,
              std::filesystem::path& created) {
    created.clear();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path path = freshName(stem);
        if (run(Step::Link, path, [&] { return ::link(existing.c_str(), path.c_str()); }) == 0) {
            created = path;
            return {};
        }
        if (errno == EEXIST) continue;
        const int err = errno;
        removeQuietly(path);
        return "link " + path.string() + " to " + existing.string() + ": " + std::generic_category().message(err);
    }
    return "link " + stem.string() + "-*: every name tried is taken";
}

Error rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (run(Step::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return "rename " + from.string() + " to " + to.string() + ": " +
               std::generic_category().message(errno);
    return {};
}

Error syncDirectory(const std::filesystem::path& dir) {
    Fd fd(run(Step::OpenFolder, dir, [&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (fd.get() < 0) return describe("open folder", dir, errno);
    // Some file systems cannot sync a folder and say so; their renames are as durable as they get.
    if (run(Step::SyncFolder, dir, [&] { return ::fsync(fd.get()); }) != 0 && errno != EINVAL &&
        errno != ENOTSUP)
        return describe("flush folder", dir, errno);
    return {};
}

Error createDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "create folder " + dir.string() + ": " + ec.message();
    return {};
}

void removeQuietly(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor ends the flock
    fd_ = -1;
}

FolderLock::Status FolderLock::acquire(const std::filesystem::path& lockFile, Error& error) {
    release();
    // Not O_TRUNC: the holder's process number stays readable until the lock is ours.
    Fd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        error = describe("open", lockFile, errno);
        return Status::Failed;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            const ssize_t n = ::pread(fd.get(), buf, sizeof buf - 1, 0);
            std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            const bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
            error = digits ? "held by process " + pid : "held by another process";
            return Status::InUse;
        }
        error = describe("lock", lockFile, err);
        return err == ENOLCK || err == ENOTSUP || err == EINVAL ? Status::Unsupported : Status::Failed;
    }
    // Who holds it, for the message a second copy shows; a failure here costs only that detail.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd.get(), 0) == 0) (void)!::pwrite(fd.get(), pid.data(), pid.size(), 0);
    fd_ = fd.release();
    return Status::Held;
}

}  // namespace hl::durable_file
