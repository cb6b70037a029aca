// The app as a user starts it: a new process reading the console's commands.
// Launch to the first answered `dump` is set beside pango-view drawing one
// line of text to a PNG (the least a program that draws text with pango has to
// do), run alternately so that both see the same load; the goal is at most 1.2
// times pango-view. A session that visits every screen and writes a snapshot
// of each at the phone's scale (3) should peak under 40 MB.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const app = QB_APP_BUNDLE "/Quillbarrow";

struct Child {
    pid_t pid = -1;
    int in = -1;  // its standard input, when piped
    int out = -1; // its standard output, when piped
};

Child spawn(const std::vector<std::string>& argv, bool pipeInput, bool pipeOutput) {
    signal(SIGPIPE, SIG_IGN); // a child that ends early is reported, not fatal
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if ((pipeInput && pipe(in) != 0) || (pipeOutput && pipe(out) != 0))
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (pipeInput) dup2(in[0], STDIN_FILENO);
        if (pipeOutput) dup2(out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]})
            if (fd >= 0) close(fd);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (pipeInput) close(in[0]);
    if (pipeOutput) close(out[1]);
    return {pid, in[1], out[0]};
}

void send(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) throw std::runtime_error("the child stopped reading");
        done += static_cast<std::size_t>(n);
    }
}

// Reads until `enough` says the text read so far is enough, or the end.
template <typename Enough> std::string receive(int fd, Enough enough) {
    std::string text;
    char buffer[65536];
    while (!enough(text)) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

struct Ended {
    bool ok = false;
    double peakBytes = 0;
};
Ended waitFor(const Child& child) {
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, static_cast<double>(usage.ru_maxrss) * 1024};
}

// A data folder of its own for each run: the app starts as on a new device.
struct Home {
    fs::path path;
    Home() {
        std::string folder = (fs::temp_directory_path() / "qb-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
        path = folder;
    }
    ~Home() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::vector<std::string> appArguments(const Home& home) {
    return {app, "--console", "--home", home.path.string(), "--now", "1700000000"};
}

// From before the fork to the whole first line of the answer to `dump`.
double launchToFirstDump() {
    Home home;
    auto start = Clock::now();
    Child child = spawn(appArguments(home), true, true);
    send(child.in, "dump\n");
    std::string line = receive(child.out, [](const std::string& s) { return s.find('\n') != s.npos; });
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(child.in), close(child.out);
    if (!waitFor(child).ok || !line.starts_with("{")) throw std::runtime_error("the app answered no dump");
    return seconds;
}

// From before the fork to pango-view's end, the PNG written.
double pangoViewOneLine(const fs::path& png) {
    auto start = Clock::now();
    Child child = spawn(
        {"pango-view", "--no-display", "--font=Inter 17", "--text=Quillbarrow", "--output=" + png.string()},
        false, false);
    bool ok = waitFor(child).ok;
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok) throw std::runtime_error("pango-view failed (Debian's pango1.0-tools installs it)");
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Process start-up is noisy and the machine may be busy: the two programs
// take turns, and the ratio is of their medians.
void LaunchToFirstDump_VersusPangoView(benchmark::State& state) {
    Home scratch;
    std::vector<double> ours, theirs;
    try {
        for (auto _ : state) {
            double t = launchToFirstDump();
            state.SetIterationTime(t);
            ours.push_back(t);
            theirs.push_back(pangoViewOneLine(scratch.path / "line.png"));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["app_median_ms"] = median(ours) * 1000;
    state.counters["pango_view_median_ms"] = median(theirs) * 1000;
    state.counters["ratio"] = median(ours) / median(theirs);
}
BENCHMARK(LaunchToFirstDump_VersusPangoView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Every screen, each written as a PNG at the device's scale.
std::string everyScreen(const fs::path& folder) {
    auto snapshot = [&](const char* name) { return "snapshot " + (folder / name).string() + ".png\n"; };
    return snapshot("guide") + "tap Finish Setup\n" + snapshot("menu") + "tap Troubleshooting\n" +
           snapshot("troubleshooting") + "tap Safari extension is greyed out\n" + snapshot("help-grey") +
           "back\ntap Quillbarrow Doesn't Working\n" + snapshot("help-quillbarrow") +
           "back\ntap Specific Feature Doesn't Working\n" + snapshot("help-feature") + "back\ntap Other\n" +
           snapshot("help-other") + "quit\n";
}

// The peak resident memory of the whole process, in MB of 10^6 bytes.
void SessionOnEveryScreen_PeakMemory(benchmark::State& state) {
    Home scratch;
    std::string commands = everyScreen(scratch.path);
    std::vector<double> peaks;
    for (auto _ : state) {
        Home home;
        auto start = Clock::now();
        Child child = spawn(appArguments(home), true, true);
        send(child.in, commands);
        close(child.in);
        std::string said = receive(child.out, [](const std::string&) { return false; });
        close(child.out);
        Ended end = waitFor(child);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!end.ok || said.find("error:") != said.npos) {
            state.SkipWithError(("the session failed: " + said).c_str());
            return;
        }
        peaks.push_back(end.peakBytes / 1e6);
    }
    state.counters["peak_MB"] = median(peaks);
    state.counters["highest_peak_MB"] = *std::max_element(peaks.begin(), peaks.end());
}
BENCHMARK(SessionOnEveryScreen_PeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
