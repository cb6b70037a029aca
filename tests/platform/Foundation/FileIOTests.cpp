/*
 * Drives fileio::readFile against each kind of thing that can sit at a path. For each case it
 * checks the returned status. On success the output string must hold exactly the file's bytes, and
 * on failure it must be emptied. A failure reason must name the path and its cause. A fresh
 * TempFolder per case keeps cases from seeing each other's files.
 */
#include "Foundation/FileIO.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// A small limit keeps the edge cases cheap: 1000 bytes read as ok, 1001 fail with a reason naming
// the limit.
constexpr std::size_t limit = 1000;

struct ReadCase {
    const char* what;
    std::function<void(const fs::path&)> make; // puts something at the path
    fileio::ReadStatus expected;
    std::string reason; // a part of the reason when it fails
};

// Whatever stands at the path, the read returns at once: only a regular file
// within the limit is read, and nothing blocks (a FIFO with no writer, a device).
TEST(FileIO, ReadsOnlyARegularFileWithinTheLimitAndNeverBlocks) {
    const ReadCase cases[] = {
        {"a file inside a missing folder", [](const fs::path&) {}, fileio::ReadStatus::missing, ""},
        {"an empty file", [](const fs::path& p) { writeFile(p, ""); }, fileio::ReadStatus::ok, ""},
        {"a file of exactly the limit", [](const fs::path& p) { writeFile(p, std::string(limit, 'x')); },
         fileio::ReadStatus::ok, ""},
        {"a file over the limit", [](const fs::path& p) { writeFile(p, std::string(limit + 1, 'x')); },
         fileio::ReadStatus::failed, "larger than 1000 bytes"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         fileio::ReadStatus::failed, "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, fileio::ReadStatus::failed,
         "not a regular file"},
        {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         fileio::ReadStatus::failed, "not a regular file"},
        {"a symbolic link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         fileio::ReadStatus::failed, "symbolic links"},
        {"a socket",
         [](const fs::path& p) {
             // Binding a Unix socket leaves a socket file at the path after the descriptor is
             // closed, and such a file cannot be opened for reading.
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Copying at most sizeof minus one bytes into the zero-filled address keeps sun_path
             // terminated.
             p.string().copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         fileio::ReadStatus::failed, "cannot open"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // The missing-folder case is picked by its description so its path sits under a folder
        // that is never created.
        fs::path path =
            std::string(c.what) == "a file inside a missing folder" ? folder / "gone" / "file" : folder / "f";
        c.make(path);
        // bytes starts as "stale" to show that readFile replaces its contents on success and
        // empties them on failure rather than leaving them.
        std::string bytes = "stale", reason;
        auto status = fileio::readFile(path, bytes, limit, &reason);
        EXPECT_EQ(status, c.expected) << c.what << ": " << reason;
        EXPECT_EQ(bytes, status == fileio::ReadStatus::ok ? readFile(path) : "") << c.what;
        if (c.expected == fileio::ReadStatus::failed) {
            EXPECT_NE(reason.find(path.string()), std::string::npos) << c.what << ": " << reason;
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        }
    }
}

} // namespace
