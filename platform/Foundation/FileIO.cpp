#include "FileIO.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <signal.h>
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
        temporary = target.parent_path() / temporaryName(target.filename().string(), ::getpid(), counter++);
        int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    int err = errno;
    fail(error, "cannot create a temporary file beside " + target.string(), err);
    return -1;
}

// FNV-1a: stable across runs and builds, which names on disk need.
std::uint64_t nameHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The pid in a name "<prefix><pid>.<counter>.tmp", if the name has that form.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    auto dot = name.find('.');
    auto number = [](std::string_view digits, unsigned long long& value) {
        auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && status == std::errc() && end == digits.data() + digits.size();
    };
    unsigned long long pid = 0, counter = 0;
    if (dot == std::string_view::npos || !number(name.substr(0, dot), pid) ||
        !number(name.substr(dot + 1), counter) || pid == 0 ||
        pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
        return std::nullopt;
    return static_cast<pid_t>(pid);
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

std::string shortenedName(const std::string& name, std::size_t room) {
    if (name.size() + room <= maxNameBytes) return name;
    // Keep a readable start and make it unique with the whole name's hash.
    std::string hash = "-" + hex(nameHash(name));
    std::size_t keep = maxNameBytes - std::min(maxNameBytes, room + hash.size());
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep; // not inside a UTF-8 character
    return name.substr(0, keep) + hash;
}

std::string temporaryName(const std::string& targetName, pid_t writer, unsigned long counter) {
    return "." + hex(nameHash(targetName)) + "." + std::to_string(writer) + "." + std::to_string(counter) +
           ".tmp";
}

int removeAbandonedTemporaries(const fs::path& target) {
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    // Ours, and the longer names that earlier builds gave their temporary files.
    const std::string prefixes[] = {"." + hex(nameHash(name)) + ".", "." + name + "."};
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        for (const auto& prefix : prefixes) {
            auto writer = writerOf(entry, prefix);
            // A pid that is running may be the writer (or a stranger that took its number:
            // then the file stays, which is harmless); only a pid that is gone is sure.
            if (!writer || *writer == ::getpid() || ::kill(*writer, 0) == 0 || errno != ESRCH) continue;
            struct stat info {};
            if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::unlink(it->path().c_str()) == 0)
                ++removed;
            break;
        }
    }
    return removed;
}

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
        std::string tail = suffix + (n == 0 ? "" : "-" + std::to_string(n));
        fs::path aside = path.parent_path() / (shortenedName(path.filename().string(), tail.size()) + tail);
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
