/*
 * Brings the app up inside this process on a throwaway data folder and drives it by control label.
 * The constructor sets process-wide state (main run loop, bundle, defaults, clock, device idiom
 * and screen) before launching, then wraps the hosting controller in a screen and a touch input;
 * the destructor undoes this in reverse. Each touch settles the run loop, so the next frame drawn
 * shows its effect.
 */
#include "AppOnScreen.h"

#include <Foundation/Clock.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSUserDefaults.h>
#include <StoreKit/SKStoreReviewController.h>
#include <SwiftUI/UIHostingController.h>
#include <UIKit/UIApplicationLaunch.h>
#include <UIKit/UIDevice.h>

#include <stdexcept>

AppOnScreen::AppOnScreen(bool pad) {
    // mkdtemp fills in the XXXXXX in place, so the string's own buffer is passed and then kept as
    // the home folder.
    std::string folder = (std::filesystem::temp_directory_path() / "qb-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
    home_ = folder;
    RunLoop::setMain(&loop_);
    loop_.useRealTime(true); // as the window's: nothing waits for a movie to open
    auto bundle = NSBundle::bundleWithPath(QB_APP_BUNDLE);
    if (!bundle) throw std::runtime_error("no app bundle at " QB_APP_BUNDLE "; build Quillbarrow first");
    bundle->setPreferredLanguages({"en"});
    NSBundle::setMainBundle(bundle);
    NSUserDefaults::setStandardUserDefaults(
        std::make_shared<NSUserDefaults>(NSUserDefaults::preferencesFile(home_, bundle->bundleIdentifier())));
    Clock::setCurrent(std::make_shared<SimulatedClock>(1'700'000'000));
    UIDevice::currentDevice().setUserInterfaceIdiom(pad ? UIUserInterfaceIdiom::pad
                                                        : UIUserInterfaceIdiom::phone);
    UIScreen::mainScreen().setBounds(pad ? CGRect{0, 0, 820, 1180} : CGRect{0, 0, 390, 844});
    UIScreen::mainScreen().setScale(pad ? 2 : 3);
    SKStoreReviewController::setPresenter([](UIWindowScene&) {});
    auto launch = UIApplicationLaunch({.principalClassName = std::nullopt,
                                       .delegateClassName = "Quillbarrow.AppDelegate",
                                       .bundle = nullptr,
                                       .launchOptions = nullptr,
                                       .sessionRole = UIWindowSceneSessionRoleApplication});
    if (!launch.ok()) throw std::runtime_error("launch failed: " + launch.error);
    application_ = launch.application;
    auto* hosting = SwiftUI::findHostingController(*application_->keyWindow()->rootViewController());
    screen_ = std::make_unique<Render::HostedScreen>(*hosting);
    touch_ = std::make_unique<TouchInput>(*screen_);
    settle();
}

AppOnScreen::~AppOnScreen() {
    // The touch input goes before the screen it was built on, and the loop is drained after the
    // app is released, while this loop is still the main one.
    touch_.reset();
    screen_.reset();
    UIApplication::setSharedApplication(nullptr);
    application_.reset();
    loop_.runUntilIdle();
    NSUserDefaults::setStandardUserDefaults(nullptr);
    NSBundle::setMainBundle(nullptr);
    Clock::setCurrent(nullptr);
    RunLoop::setMain(nullptr);
    std::error_code ignored;
    // The error_code overload keeps a folder that cannot be removed from throwing out of the
    // destructor.
    std::filesystem::remove_all(home_, ignored);
}

Layout::Point AppOnScreen::centreOf(const std::string& label) {
    SwiftUI::GraphNode* control = screen_->graph().control(label);
    if (!control) throw std::runtime_error("no control labelled " + label);
    // For a frame at (10, 20), 100 by 40 points, the centre is (60, 40).
    Layout::Rect r = *screen_->layout().frame(*control);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void AppOnScreen::touchDown(const std::string& label) {
    touch_->down(centreOf(label));
    settle();
}

void AppOnScreen::touchUp(const std::string& label) {
    touch_->up(centreOf(label));
    settle();
}

void AppOnScreen::tap(const std::string& label) {
    touchDown(label);
    // Each half looks the control up again, after the previous step has settled.
    touchUp(label);
}
