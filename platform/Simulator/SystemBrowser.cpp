#include "SystemBrowser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool isWebAddress(const URL& url) {
    std::string scheme = url.scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

// Starts xdg-open with the address as its only argument, never through a
// shell. The intermediate child exits at once so that nothing is left to reap.
void launchDesktopBrowser(const std::string& address) {
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "warning: cannot start xdg-open\n");
        return;
    }
    if (child == 0) {
        pid_t browser = fork();
        if (browser == 0) {
            // Keep the console's input and output to the console.
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) dup2(devnull, STDIN_FILENO), dup2(devnull, STDOUT_FILENO);
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(browser < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

void openInSystemBrowser(const URL& url, bool handToDesktop) {
    std::printf("event: opened %s\n", url.absoluteString().c_str());
    std::fflush(stdout);
    if (handToDesktop && isWebAddress(url)) launchDesktopBrowser(url.absoluteString());
}

bool isDesktopSession() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

void installSystemBrowser(UIApplication& application, bool console) {
    bool desktop = !console && isDesktopSession();
    application.setURLOpener([desktop](const URL& url) { openInSystemBrowser(url, desktop); });
}
