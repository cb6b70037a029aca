/*
 * Runs the app inside the test process. The constructor picks a home folder and points the main
 * run loop, main bundle, clock and device idiom at harness settings; `launch()` builds a defaults
 * store from that home and starts the app delegate; `tap()`, `hosting()` and `screen()` drive or
 * read the key window's view graph. The destructor ends the app and clears each global it set, so
 * a second harness alive at the same time would replace the first one's globals.
 */
#include "AppHarness.h"

#include <UIKit/UIApplicationLaunch.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

TempFolder::TempFolder() {
    // `mkdtemp` fills in the trailing XXXXXX in place, so it needs the writable buffer, and the
    // filled-in name is what `path_` keeps.
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Removal errors are swallowed so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path buildDir() {
    const char* dir = std::getenv("QB_BUILD_DIR");
    // Falls back to the working directory when the variable is unset.
    return dir ? dir : std::filesystem::current_path();
}

std::filesystem::path appBundlePath() {
    return buildDir() / "Quillbarrow.app";
}

std::filesystem::path appExecutable() {
    return appBundlePath() / "Quillbarrow";
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // `getline` drops each '\n', so "a\nb\n" gives {"a", "b"} with no empty last entry; a '\r'
    // would stay on its line.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

AppHarness::AppHarness(AppHarnessOptions options) : options_(std::move(options)) {
    if (options_.home) {
        home_ = *options_.home;
    } else {
        // Only this owned folder is deleted with the harness; a given home is left alone, so a
        // later harness can reuse it.
        ownHome_ = std::make_unique<TempFolder>();
        home_ = ownHome_->path();
    }
    RunLoop::setMain(&runLoop_);
    auto bundle = NSBundle::bundleWithPath(options_.bundle.value_or(appBundlePath()));
    // Fails when the path holds no bundle, for instance when the app was not built into
    // `buildDir()`.
    if (!bundle) throw std::runtime_error("no app bundle; build the app first");
    bundle->setPreferredLanguages({options_.language});
    NSBundle::setMainBundle(bundle);
    clock_ = std::make_shared<SimulatedClock>(options_.now);
    Clock::setCurrent(clock_);
    installDevice();
}

AppHarness::~AppHarness() {
    terminate();
    NSUserDefaults::setStandardUserDefaults(nullptr);
    NSBundle::setMainBundle(nullptr);
    Clock::setCurrent(nullptr);
    RunLoop::setMain(nullptr);
    // Resets to phone, the default idiom, not to whatever idiom was set before this harness.
    simulateDevice(UIUserInterfaceIdiom::phone);
}

void AppHarness::installDevice() {
    simulateDevice(options_.idiom);
}

std::string AppHarness::launch() {
    // A fresh store read from disk, as a new process would have.
    auto bundle = NSBundle::mainBundle();
    // A new store on each launch, so after a relaunch the app sees only what reached the
    // preferences file under `home_`.
    defaults_ =
        std::make_shared<NSUserDefaults>(NSUserDefaults::preferencesFile(home_, bundle->bundleIdentifier()));
    NSUserDefaults::setStandardUserDefaults(defaults_);
    auto result = UIApplicationLaunch({.principalClassName = std::nullopt,
                                       .delegateClassName = "Quillbarrow.AppDelegate",
                                       .bundle = nullptr,
                                       .launchOptions = nullptr,
                                       .sessionRole = UIWindowSceneSessionRoleApplication});
    application_ = result.application;
    // Settles only on success; the error text is returned either way.
    if (result.ok()) settle();
    return result.error;
}

std::string AppHarness::relaunch() {
    terminate();
    installDevice();
    return launch();
}

void AppHarness::terminate() {
    UIApplication::setSharedApplication(nullptr);
    application_.reset();
    // Drained after the app is released, so its leftover tasks run against no application.
    runLoop_.runUntilIdle(); // posted tasks of the ended app go nowhere
}

void AppHarness::settle() {
    runLoop_.runUntilIdle();
}

SwiftUI::UIHostingController& AppHarness::hosting() const {
    auto window = application_ ? application_->keyWindow() : nullptr;
    auto* hosting = window && window->rootViewController()
                        ? SwiftUI::findHostingController(*window->rootViewController())
                        : nullptr;
    // Throws when no app is launched, there is no key window or root controller, or no hosting
    // controller is found under it.
    if (!hosting) throw std::runtime_error("no hosted view on screen");
    return *hosting;
}

bool AppHarness::tap(const std::string& label) {
    auto* control = graph().control(label);
    if (!control) return false;
    control->view().content()->activate(*control);
    settle();
    return true;
}

std::string AppHarness::screen() const {
    std::string out;
    // Matches views whose type ends in "IOSView" or is exactly "TroubleDetailView", joined by
    // single spaces in the order `find` returns them.
    for (auto* node : graph().find([](const SwiftUI::GraphNode& n) {
             auto& type = n.view().type();
             return type.ends_with("IOSView") || type == "TroubleDetailView";
         }))
        out += (out.empty() ? "" : " ") + node->view().type();
    return out;
}
