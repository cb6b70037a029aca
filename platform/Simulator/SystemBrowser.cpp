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

// The read end of a pipe whose write end the latest watcher holds until its
// opener has ended: the next watcher waits for its end of file.
int latestTurn = -1;

void waitForEnd(int fd) {
    char byte;
    while (read(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

void reap(pid_t child, int* status) {
    while (waitpid(child, status, 0) < 0 && errno == EINTR) {
    }
}

// Runs in the watcher, a forked child: only calls that are safe after fork.
// Starts xdg-open with the address as its only argument, never through a
// shell, its output kept off the console, and says in one line when it failed.
[[noreturn]] void watchOpener(const char* const* argv, const std::string& failure) {
    pid_t opener = fork();
    if (opener == 0) {
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0)
            dup2(devnull, STDIN_FILENO), dup2(devnull, STDOUT_FILENO), dup2(devnull, STDERR_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    if (opener > 0) reap(opener, &status);
    if (opener < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ssize_t written = write(STDERR_FILENO, failure.data(), failure.size());
        (void)written;
    }
    _exit(0);
}

// Hands the address to the desktop without waiting for it: xdg-open may run
// as long as the browser it started. Addresses still reach the desktop in the
// order they were opened: each watcher starts its opener only once the one
// before has ended. The intermediate child exits at once so that nothing is
// left to reap.
void launchDesktopBrowser(const std::string& address) {
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    std::string failure = "warning: no browser could open " + address + "\n";
    int turn[2];
    if (pipe2(turn, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "%s", failure.c_str());
        return;
    }
    pid_t child = fork();
    if (child == 0) {
        close(turn[0]);
        if (fork() == 0) {
            if (latestTurn >= 0) waitForEnd(latestTurn);
            watchOpener(argv, failure);
        }
        _exit(0);
    }
    close(turn[1]);
    if (child < 0) {
        close(turn[0]);
        std::fprintf(stderr, "%s", failure.c_str());
        return;
    }
    int status = 0;
    reap(child, &status);
    if (latestTurn >= 0) close(latestTurn);
    latestTurn = turn[0];
}

} // namespace

void openInSystemBrowser(const URL& url, bool handToDesktop) {
    std::printf("event: opened %s\n", url.absoluteString().c_str());
    std::fflush(stdout);
    if (handToDesktop && isWebAddress(url)) launchDesktopBrowser(url.absoluteString());
}

void waitForDesktopBrowser() {
    if (latestTurn < 0) return;
    waitForEnd(latestTurn);
    close(latestTurn);
    latestTurn = -1;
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
