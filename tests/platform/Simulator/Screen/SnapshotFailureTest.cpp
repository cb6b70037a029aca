// `snapshot` onto paths it cannot write: each gives one error line, leaves
// what stood at the path as it was, and the console answers the next command.
#include "AppHarness.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The kind of file at `path` (0 when nothing is there) and, for a device, its numbers.
std::pair<mode_t, dev_t> kindAt(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_mode & S_IFMT, S_ISCHR(st.st_mode) ? st.st_rdev : 0};
}

// Temporary files the writer left anywhere under `folder`.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".qb")) out.push_back(entry.path().string());
    return out;
}

// Runs `script` in sh with D (the row's folder) and APP (the built app) set;
// the script starts the app itself, reading the console from standard input.
// It exits 77 when this machine cannot set the row up.
ProcessResult runScript(const fs::path& folder, const std::string& script, const std::string& input) {
    std::string program = "D=\"$1\" APP=\"$2\"; export D APP; cd \"$D\" || exit 1\n" + script;
    return runProcess("/bin/sh", {"-c", program, "sh", folder.string(), appExecutable().string()}, input);
}

std::error_code ignored;

const char* const runApp = "\"$APP\" --console --home \"$D/home\"\n";

} // namespace

TEST(SnapshotFailure, LeavesWhatStoodAtThePathAndTheConsoleGoesOn) {
    struct Row {
        const char* name;
        std::string script; // sets the path up, then runs the app
        std::string target; // the snapshot's path in the row's folder
        std::string reason; // after "error: cannot write <path>: "
        std::function<void(const fs::path& folder)> intact;
    };
    // A tmpfs of 256 KiB filled to the last byte, in a mount namespace of the
    // app's own, with a picture already standing where the snapshot goes.
    const std::string fullDisk = R"(mkdir full && printf 'the old picture' > old.png || exit 1
inside='mount -t tmpfs -o size=256k tmpfs full || exit 1
touch mounted; cp old.png full/shot.png && dd if=/dev/zero of=full/filler bs=4k 2>/dev/null
"$APP" --console --home "$D/home"; status=$?
cp full/shot.png after.png; ls -A full > after.list; exit $status'
unshare -m sh -c "$inside"; status=$?
[ -e mounted ] || { unshare -rm sh -c "$inside"; status=$?; }
[ -e mounted ] || exit 77
exit $status
)";
    const std::vector<Row> rows{
        {"a device whose writes fail", std::string("mknod shot.png c 1 7 || exit 77\n") + runApp, "shot.png",
         "it is a device, not a regular file",
         [](const fs::path& d) {
             EXPECT_EQ(kindAt(d / "shot.png"), std::make_pair(mode_t{S_IFCHR}, makedev(1, 7)));
         }},
        {"a full file system", fullDisk, "full/shot.png", "No space left on device",
         [](const fs::path& d) {
             EXPECT_EQ(readFile(d / "after.png"), "the old picture");
             EXPECT_EQ(readFile(d / "after.list"), "filler\nshot.png\n") << "no temporary file left";
         }},
        {"a folder", std::string("mkdir shot.png && printf kept > shot.png/kept || exit 1\n") + runApp,
         "shot.png", "it is a folder",
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_directory(d / "shot.png", ignored));
             EXPECT_EQ(readFile(d / "shot.png" / "kept"), "kept");
         }},
        {"a FIFO", std::string("mkfifo shot.png || exit 1\n") + runApp, "shot.png",
         "it is a FIFO, not a regular file",
         [](const fs::path& d) { EXPECT_EQ(kindAt(d / "shot.png").first, mode_t{S_IFIFO}); }},
        {"a link to nothing", std::string("ln -s nowhere/x.png shot.png || exit 1\n") + runApp, "shot.png",
         "No such file or directory",
         [](const fs::path& d) { EXPECT_EQ(fs::read_symlink(d / "shot.png", ignored), "nowhere/x.png"); }},
        {"a link to itself", std::string("ln -s shot.png shot.png || exit 1\n") + runApp, "shot.png",
         "Too many levels of symbolic links",
         [](const fs::path& d) { EXPECT_EQ(fs::read_symlink(d / "shot.png", ignored), "shot.png"); }},
        {"a file where a folder should be", std::string("printf kept > file || exit 1\n") + runApp,
         "file/shot.png", "Not a directory",
         [](const fs::path& d) { EXPECT_EQ(readFile(d / "file"), "kept"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::path target = folder.path() / row.target;
        auto run = runScript(folder.path(), row.script, "snapshot " + target.string() + "\nshow\n");
        if (run.status == 77) {
            std::cout << "skipped \"" << row.name << "\": it cannot be set up here\n";
            continue;
        }
        auto out = splitLines(run.out);
        if (run.status != 0 || out.size() < 2) {
            ADD_FAILURE() << "status " << run.status << ", output:\n" << run.out << run.err;
            continue;
        }
        EXPECT_EQ(out[0], "error: cannot write " + target.string() + ": " + row.reason);
        EXPECT_EQ(out[1], "MainIOSView") << "the console answers the next command";
        row.intact(folder.path());
        EXPECT_EQ(leftovers(folder.path()), std::vector<std::string>{});
    }
}

TEST(SnapshotFailure, AWrittenSnapshotReplacesTheFileAndKeepsItsModeAndLinks) {
    TempFolder folder;
    auto picture = folder.path() / "picture.png";
    auto link = folder.path() / "link.png";
    std::ofstream(picture) << "the old picture";
    fs::permissions(picture, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("picture.png", link);
    auto run = runScript(folder.path(), runApp,
                         "snapshot " + picture.string() + "\nsnapshot " + link.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    cairo_surface_t* png = cairo_image_surface_create_from_png(picture.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1170);
    cairo_surface_destroy(png);
    EXPECT_EQ(fs::status(picture).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::read_symlink(link), "picture.png") << "the link stays a link";
    EXPECT_EQ(leftovers(folder.path()), std::vector<std::string>{});
}
