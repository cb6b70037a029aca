/*
 * Holds the process's standard settings store behind a mutex, made lazily from an XDG-style data
 * folder and the bundle identifier unless the host set one first.
 */
#include "NSBundle.h"
#include "NSUserDefaults.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Standard {
    std::mutex mutex;
    std::shared_ptr<NSUserDefaults> defaults;
};

Standard& standard() {
    static Standard s;
    return s;
}

fs::path homeFolder() {
    // The order is a non-empty HOME, then the password entry for the real user, then the working
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::current_path();
}

// XDG says to ignore a relative XDG_DATA_HOME.
fs::path dataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    return homeFolder() / ".local" / "share";
}

std::string storeName() {
    std::string identifier = NSBundle::mainBundle()->bundleIdentifier();
    // Without a bundle identifier, the program's short invocation name names the store.
    return identifier.empty() ? std::string(program_invocation_short_name) : identifier;
}

} // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
    auto& s = standard();
    std::lock_guard lock(s.mutex);
    // Made under the lock, so concurrent first callers share one store; after
    // setStandardUserDefaults(nullptr) the next call makes a new one.
    if (!s.defaults)
        s.defaults =
            std::make_shared<NSUserDefaults>(preferencesFile(dataHome() / "quillbarrow", storeName()));
    return s.defaults;
}

void NSUserDefaults::setStandardUserDefaults(std::shared_ptr<NSUserDefaults> defaults) {
    auto& s = standard();
    std::lock_guard lock(s.mutex);
    s.defaults = std::move(defaults);
}
