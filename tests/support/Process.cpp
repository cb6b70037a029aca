/*
 * Runs a child program with pipes on its three standard streams. One poll loop feeds the input and
 * drains both outputs, so neither side blocks on a full pipe, and the child is killed at the
 * deadline.
 */
#include "AppHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::string& input, int timeoutSeconds) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child closes every original pipe end, so the parent's reads see end of file once the
        // child exits.
        dup2(in[0], 0), dup2(out[1], 1), dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when `execv` fails, and reported as status 127.
        _exit(127);
    }
    close(in[0]), close(out[1]), close(err[1]);
    // Non-blocking, so a write larger than the pipe's free space returns a partial count instead
    // of stalling the loop.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    // Process-wide: a child that exits before reading its input makes `write` fail instead of
    // killing the test process.
    signal(SIGPIPE, SIG_IGN);
    ProcessResult result;
    std::size_t written = 0;
    // Empty input closes stdin at once, so the child sees end of file immediately.
    if (input.empty()) close(in[1]), in[1] = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A killed child then reports 128 + 9 = 137.
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        // The 100 ms timeout keeps the deadline checked even when the child is silent.
        poll(fds, in[1] >= 0 ? 3 : 2, 100);
        char buffer[65536];
        for (int i = 0; i < 2; ++i)
            if (fds[i].revents & (POLLIN | POLLHUP)) {
                ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                // A read of 0 means end of file and closes that stream for the loop.
                if (n <= 0)
                    (i == 0 ? outOpen : errOpen) = false;
                else
                    (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
            ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Closing stdin when all input is written, or on a write error, signals end of file to
            // the child.
            if (n < 0 || written == input.size()) close(in[1]), in[1] = -1;
        }
    }
    if (in[1] >= 0) close(in[1]);
    close(out[0]), close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal death is reported as 128 + the signal number, for example 134 for SIGABRT.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
