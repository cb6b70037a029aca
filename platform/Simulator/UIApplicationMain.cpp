/*
 * Runs the simulated app from its command line. Options are parsed first: a bad option exits with
 * 2 after the usage, and --help prints the usage and exits with 0. Bundle languages, defaults,
 * clock and device idiom are set before the app launches, so it sees them from its first line.
 * After launch, queued work is drained, the console session runs, and the app is released before
 * returning that session's status.
 */
#include "ClockCommands.h"
#include "Console.h"
#include "DeviceSession.h"
#include "SimulatorOptions.h"
#include "SystemBrowser.h"

#include <Dispatch/RunLoop.h>
#include <Foundation/Clock.h>
#include <UIKit/UIApplicationLaunch.h>
#include <UIKit/UIApplicationMain.h>
#include <UIKit/UIDevice.h>

#include <cstdio>
#include <iostream>

namespace {

// Settings, clock and bundle as the device would give them to the app.
bool prepareDevice(const SimulatorOptions& options) {
    auto bundle = NSBundle::mainBundle();
    if (!bundle) {
        std::fprintf(stderr, "error: the app's bundle folder cannot be found\n");
        return false;
    }
    bundle->setPreferredLanguages({options.language});
    std::string identifier = bundle->bundleIdentifier();
    // A bundle with no identifier still gets a named preferences file.
    if (identifier.empty()) identifier = "Quillbarrow";
    NSUserDefaults::setStandardUserDefaults(
        std::make_shared<NSUserDefaults>(NSUserDefaults::preferencesFile(options.home, identifier)));
    Clock::setCurrent(std::make_shared<SimulatedClock>(options.now));
    simulateDevice(options.device == SimulatorOptions::Device::pad ? UIUserInterfaceIdiom::pad
                                                                   : UIUserInterfaceIdiom::phone);
    return true;
}

} // namespace

int UIApplicationMain(int argc, char** argv, const std::optional<std::string>& principalClassName,
                      const std::string& delegateClassName) {
    // argv[0] is skipped when present; with argc 0 the argument list is empty.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error, note;
    auto options = SimulatorOptions::parse(arguments, &error, &note);
    if (!options) {
        // Usage errors exit with 2, while a missing bundle or a failed launch exits with 1.
        std::fprintf(stderr, "error: %s\n%s", error.c_str(), SimulatorOptions::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", SimulatorOptions::usage());
        return 0;
    }
    if (!note.empty()) std::fprintf(stderr, "warning: %s\n", note.c_str());
    if (!prepareDevice(*options)) return 1;

    auto launch = UIApplicationLaunch({.principalClassName = principalClassName,
                                       .delegateClassName = delegateClassName,
                                       .bundle = nullptr,
                                       .launchOptions = nullptr,
                                       .sessionRole = UIWindowSceneSessionRoleApplication});
    if (!launch.ok()) {
        std::fprintf(stderr, "error: launch failed: %s\n", launch.error.c_str());
        return 1;
    }
    // The desktop's browser only once a window has opened (see runDeviceSession).
    installSystemBrowser(*launch.application, true);
    // Work queued during launch runs before the console starts reading commands.
    RunLoop::main().runUntilIdle();

    int status = 0;
    {
        // The scope destroys the console before the app is released below.
        Console console(*launch.application, std::cout);
        addClockCommands(console);
        status = runDeviceSession(console, options->console);
    }
    // The process ends here: release the app while the run loop it observes still exists.
    UIApplication::setSharedApplication(nullptr);
    launch.application.reset();
    return status;
}
