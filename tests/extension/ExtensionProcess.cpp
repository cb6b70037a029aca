#include "ExtensionProcess.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string lengthPrefix(std::uint32_t length) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &length, 4);
    return bytes;
}

std::string frame(std::string_view body) {
    return lengthPrefix(static_cast<std::uint32_t>(body.size())) + std::string(body);
}

fs::path builtExtension() {
    const char* build = std::getenv("QB_BUILD_DIR");
    if (!build) throw std::runtime_error("QB_BUILD_DIR is not set");
    return fs::path(build) / "Quillbarrow.app/PlugIns/Quillbarrow_Extension.appex/Quillbarrow_Extension";
}

namespace {
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

ProcessResult runExtension(const fs::path& executable, const std::string& input) {
    char folder[] = "/tmp/qb-extension-run-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("mkdtemp failed");
    const fs::path dir(folder);
    std::ofstream(dir / "in", std::ios::binary) << input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (dir / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string path = executable.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawn(&pid, path.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " + path + ": " + std::strerror(failed));

    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ProcessResult result{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, readFile(dir / "out"),
                         readFile(dir / "err")};
    fs::remove_all(dir);
    return result;
}
