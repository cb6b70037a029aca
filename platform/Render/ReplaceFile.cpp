/*
 * Writes new contents over a path by way of a temporary file in the same folder. replaceFile
 * checks what stands at the path and follows a symbolic link to its target. It then writes and
 * syncs the temporary file with the old file's permissions, renames it into place and syncs the
 * folder. Each failure returns a sentence naming the path and the reason, after removing the
 * temporary file.
 */
#include "ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Render {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        // An interrupted write is tried again; a write that fails or writes nothing ends the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A short name, so that the temporary file fits wherever the target does.
int createTemporary(const std::filesystem::path& folder, std::filesystem::path& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / (".qb" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".tmp");
        // O_EXCL with O_NOFOLLOW makes open fail rather than reuse anything already at the name, a
        // link included. Only EEXIST leads to another name, for up to 100 tries.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

std::string replaceFile(const std::filesystem::path& requested, const std::string& contents) {
    auto fail = [&](const std::string& why) { return "cannot write " + requested.string() + ": " + why; };
    if (requested.native().find('\0') != std::string::npos) return fail("the path holds a NUL byte");
    std::filesystem::path path = requested;
    struct stat old {};
    bool exists = lstat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(std::strerror(errno));
    if (exists && S_ISLNK(old.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return fail(std::strerror(errno));
        path = resolved;
        if (lstat(path.c_str(), &old) != 0) return fail(std::strerror(errno));
    }
    if (exists && !S_ISREG(old.st_mode)) return fail(kindOf(old.st_mode));
    if (!path.has_filename()) return fail(std::strerror(ENOENT));

    // A bare file name has an empty parent, so the temporary file then goes in the current folder,
    // beside the target.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::path temporary;
    int fd = createTemporary(folder, temporary);
    if (fd < 0) return fail(std::strerror(errno));
    bool written =
        writeAll(fd, contents) && (!exists || fchmod(fd, old.st_mode & 07777) == 0) && fsync(fd) == 0;
    // errno is saved before close can change it.
    int error = errno;
    if (close(fd) != 0 && written) written = false, error = errno;
    if (written && rename(temporary.c_str(), path.c_str()) != 0) written = false, error = errno;
    if (!written) {
        unlink(temporary.c_str());
        return fail(std::strerror(error));
    }
    // The folder is synced so that the rename itself is written out; this step reports no failure.
    syncFolder(folder);
    return {};
}

} // namespace Render
