#include "FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

namespace fs = std::filesystem;

bool fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The pid keeps processes apart, the counter keeps this process's writes apart;
// O_EXCL catches whatever is left (a stale file from a crashed process with our pid).
int createTemporary(const fs::path& target, fs::path& temporary, std::string* error) {
    static std::atomic<unsigned long> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                                    "." + std::to_string(counter++) + ".tmp");
        int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    int err = errno;
    fail(error, "cannot create a temporary file beside " + target.string(), err);
    return -1;
}

bool syncFolder(const fs::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return fail(error, "cannot open " + folder.string(), err);
    }
    // Some file systems cannot sync a folder (EINVAL); the rename itself stands.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    return ok || fail(error, "cannot sync " + folder.string(), err);
}

} // namespace

ReadStatus readFile(const fs::path& path, std::string& bytes, std::size_t maxBytes, std::string* error) {
    bytes.clear();
    // Non-blocking, so that a FIFO or a device is refused at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return ReadStatus::missing;
        fail(error, "cannot open " + path.string(), err);
        return ReadStatus::failed;
    }
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        bytes.clear();
        if (error) *error = path.string() + " " + why;
        return ReadStatus::failed;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(tooLarge);
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read, too.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return refuse(tooLarge);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadStatus::ok;
}

bool replaceFile(const fs::path& path, std::string_view bytes, std::string* error) {
    fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    fs::path temporary;
    int fd = createTemporary(target, temporary, error);
    if (fd < 0) return false;

    // Each step runs only if the ones before it succeeded; the first failure is reported.
    const char* failed = nullptr;
    int err = 0;
    auto step = [&](const char* name, bool ok) {
        if (!failed && !ok) failed = name, err = errno;
    };
    step("write", writeAll(fd, bytes));
    step("sync", failed || ::fsync(fd) == 0);
    step("close", ::close(fd) == 0);
    step("rename", failed || ::rename(temporary.c_str(), target.c_str()) == 0);
    if (failed) {
        ::unlink(temporary.c_str());
        return fail(error, std::string("cannot ") + failed + " " + temporary.string(), err);
    }
    return syncFolder(target.parent_path(), error);
}

fs::path moveAside(const fs::path& path, const std::string& suffix, std::string* error) {
    constexpr int maxAttempts = 1000;
    for (int n = 0; n < maxAttempts; ++n) {
        fs::path aside = path.string() + suffix + (n == 0 ? "" : "-" + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        int err = errno;
        if (err == EINVAL || err == ENOSYS) {
            // No atomic no-replace on this file system: check first, accepting the small race.
            struct stat info {};
            if (::lstat(aside.c_str(), &info) == 0) continue;
            if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
            err = errno;
        }
        fail(error, "cannot move " + path.string() + " aside", err);
        return {};
    }
    fail(error, "no free name to move " + path.string() + " aside", EEXIST);
    return {};
}

} // namespace fileio
