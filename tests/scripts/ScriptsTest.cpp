// scripts/run and scripts/test with stand-in tools (cmake, ctest, the app),
// and the README's commands in a POSIX shell.
#include "AppHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

const fs::path source = QB_SOURCE_DIR;

void writeScript(const fs::path& path, const std::string& body) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// A copy of the project's scripts in a folder of its own, with the package
// installer stubbed out and the given stand-ins first on PATH.
class ScriptsFolder {
  public:
    explicit ScriptsFolder(const std::map<std::string, std::string>& tools) {
        fs::create_directories(root() / "scripts");
        for (const char* script : {"run", "test"})
            fs::copy_file(source / "scripts" / script, root() / "scripts" / script);
        writeScript(root() / "scripts" / "install-deps", "exit 0\n");
        for (auto& [name, body] : tools)
            writeScript(root() / "bin" / name, body);
    }
    fs::path root() const { return folder_.path(); }
    ProcessResult run(const std::string& script, std::vector<std::string> arguments = {}) const {
        std::vector<std::string> env{"PATH=" + (root() / "bin").string() + ":/usr/bin:/bin",
                                     (root() / "scripts" / script).string()};
        env.insert(env.end(), arguments.begin(), arguments.end());
        return runProcess("/usr/bin/env", env, "");
    }

  private:
    TempFolder folder_;
};

} // namespace

TEST(Scripts, RunShowsTheBuildsOutputOnlyWhenTheBuildFails) {
    const std::string app = "echo \"the app: $*\"\n";
    struct Case {
        const char* name;
        std::string cmake; // the stand-in's body
        int status;
        std::string out, err; // err: a line it must hold
    };
    for (const Case& c : std::vector<Case>{
             {"the configure step fails",
              "case \"$1\" in --preset) echo 'CMake Error: no compiler found' >&2; exit 1;; esac\n", 1, "",
              "CMake Error: no compiler found"},
             {"the compiler fails",
              "case \"$1\" in --build) echo \"app/Main.cpp:3:1: error: expected ';'\"; exit 1;; esac\n", 1,
              "", "app/Main.cpp:3:1: error: expected ';'"},
             {"the build works", "echo '[1/1] Linking Quillbarrow'\n", 0, "the app: --device pad\n", ""},
         }) {
        SCOPED_TRACE(c.name);
        ScriptsFolder folder({{"cmake", c.cmake}});
        writeScript(folder.root() / "build/release/Quillbarrow.app/Quillbarrow", app);
        auto run = folder.run("run", {"--device", "pad"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            auto err = splitLines(run.err);
            EXPECT_NE(std::find(err.begin(), err.end(), c.err), err.end()) << run.err;
            EXPECT_EQ(err.empty() ? "" : err.back(), "error: the build failed (its output is above)");
        }
    }
}

TEST(Scripts, TestSaysHowLongEachPhaseTookAndStopsAtAFailure) {
    const std::string ok = "exit 0\n";
    struct Case {
        const char* name;
        std::string ctest;
        int status;
        std::vector<std::string> phases; // in order; the last one's ending
    };
    for (const Case& c : std::vector<Case>{
             {"all pass",
              ok,
              0,
              {"format", "release build", "release tests", "asan build", "asan tests", "clang-tidy",
               "fuzzing"}},
             {"a test fails",
              "echo '1 test failed'; exit 8\n",
              8,
              {"format", "release build", "release tests"}},
         }) {
        SCOPED_TRACE(c.name);
        ScriptsFolder folder({{"cmake", ok}, {"ctest", c.ctest}, {"nproc", "echo 2\n"}});
        writeScript(folder.root() / "scripts" / "check-format", ok);
        writeScript(folder.root() / "scripts" / "tidy", ok);
        writeScript(folder.root() / "scripts" / "fuzz", ok);
        auto run = folder.run("test");
        EXPECT_EQ(run.status, c.status) << run.err;
        std::vector<std::string> started, ended;
        std::regex heading("== (.*)"), took("== (.*) (took|failed after) [0-9]+ s");
        for (auto& line : splitLines(run.out)) {
            std::smatch m;
            if (std::regex_match(line, m, took)) {
                EXPECT_EQ(m[1], started.empty() ? "" : started.back())
                    << "a phase ends before the next starts";
                ended.push_back(m[1]);
                EXPECT_EQ(m[2], c.status != 0 && ended.size() == c.phases.size() ? "failed after" : "took");
            } else if (std::regex_match(line, m, heading)) {
                started.push_back(m[1]);
            }
        }
        EXPECT_EQ(started, c.phases) << run.out;
        EXPECT_EQ(ended, c.phases) << run.out;
    }
}

TEST(Scripts, TheReadmesExtensionExampleRunsInAPosixShell) {
    std::ifstream readme(source / "README.md");
    std::string command;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("    printf "))
            command = line.substr(4) + "\n";
        else if (!command.empty() && line.starts_with("      "))
            command += line.substr(4) + "\n";
        else if (!command.empty())
            break;
    }
    ASSERT_FALSE(command.empty()) << "no printf example in the README";
    // The example names the release build; here the build under test stands in for it.
    TempFolder folder;
    fs::create_directories(folder.path() / "build");
    fs::create_symlink(buildDir(), folder.path() / "build" / "release");
    auto run = runProcess("/bin/sh", {"-c", "cd \"$1\" && " + command, "sh", folder.path().string()}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "status 0\n");
    EXPECT_EQ(run.err, "") << "the message was read whole";
}
