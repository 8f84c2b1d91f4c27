#include "state/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hl::durable_file {
namespace {

Error describe(std::string_view what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::generic_category().message(err);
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
    /// Closes now and reports the error (a delayed write error may surface only here).
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

}  // namespace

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
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return describe("create", path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return describe("write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return describe("flush to disk", path, errno);
    if (fd.close() != 0) return describe("close", path, errno);
    return {};
}

Error rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return "rename " + from.string() + " to " + to.string() + ": " +
               std::generic_category().message(errno);
    return {};
}

Error syncDirectory(const std::filesystem::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return describe("open folder", dir, errno);
    // Some file systems cannot sync a folder and say so; their renames are as durable as they get.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return describe("flush folder", dir, errno);
    return {};
}

Error replaceHardLink(const std::filesystem::path& existing, const std::filesystem::path& linkPath) {
    if (::unlink(linkPath.c_str()) != 0 && errno != ENOENT) return describe("remove", linkPath, errno);
    if (::link(existing.c_str(), linkPath.c_str()) != 0)
        return "link " + linkPath.string() + " to " + existing.string() + ": " +
               std::generic_category().message(errno);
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

}  // namespace hl::durable_file
