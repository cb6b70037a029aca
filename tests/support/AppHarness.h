#pragma once
// Runs the app in-process as the simulator would: the built app bundle as the
// main bundle, a fresh home folder (or a given one, for a relaunch), a fresh
// standard defaults store, a simulated clock and a fresh main run loop.
// Everything global it sets is put back when it goes.
#include <Dispatch/RunLoop.h>
#include <Foundation/Clock.h>
#include <Foundation/NSUserDefaults.h>
#include <SwiftUI/UIHostingController.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIDevice.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The build folder (the QB_BUILD_DIR environment variable set by the test runner).
std::filesystem::path buildDir();
std::filesystem::path appBundlePath();
std::filesystem::path appExecutable(); // the built Quillbarrow inside its bundle

// The lines of a program's output, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

struct AppHarnessOptions {
    std::optional<std::filesystem::path> home;   // none: a fresh folder kept by the harness
    std::optional<std::filesystem::path> bundle; // none: the built app bundle
    UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::phone;
    double now = 1'700'000'000; // seconds since 1970
    std::string language = "en";
};

class AppHarness {
  public:
    explicit AppHarness(AppHarnessOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Launches through UIApplicationLaunch with the app's delegate; the run loop then settles.
    // Returns the launch error, empty on success.
    std::string launch();
    // Ends the running app (as the process ending would) and launches it again on the same home.
    std::string relaunch();
    void terminate();
    void settle();

    UIApplication& application() const { return *application_; }
    SwiftUI::UIHostingController& hosting() const;
    SwiftUI::ViewGraph& graph() const { return hosting().graph(); }
    nlohmann::json dump() const { return graph().dump(); }
    // Taps the control labelled `label` and lets the run loop settle; false when there is none.
    bool tap(const std::string& label);
    // The type names of the screens on screen under the root, outermost first ("MainIOSView",
    // "InstallationIOSView").
    std::string screen() const;

    NSUserDefaults& defaults() const { return *defaults_; }
    SimulatedClock& clock() const { return *clock_; }
    const std::filesystem::path& home() const { return home_; }

  private:
    void installDevice();
    AppHarnessOptions options_;
    std::unique_ptr<TempFolder> ownHome_;
    std::filesystem::path home_;
    RunLoop runLoop_;
    std::shared_ptr<NSUserDefaults> defaults_;
    std::shared_ptr<SimulatedClock> clock_;
    std::shared_ptr<UIApplication> application_;
};

// Runs a program with the given standard input; collects its output and status.
struct ProcessResult {
    int status = -1; // exit status, or 128 + signal
    std::string out;
    std::string err;
};
ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::string& input, int timeoutSeconds = 60);
