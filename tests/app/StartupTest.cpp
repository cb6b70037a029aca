/*
 * Checks how the app starts: the order of delegate and controller messages up to the hosted root
 * view, which object holds the window, what the Objective-C runtime knows of each class, the scene
 * configuration and launch options, and how the hosting controller is embedded and resized.
 * TraceScope turns message tracing on for one test only, and the runtime and delegate tests need
 * no launch at all.
 */
#include "AppDelegate.h"
#include "AppHarness.h"
#include "SceneDelegate.h"
#include "ViewController.h"

#include <Foundation/NSNumber.h>
#include <UIKit/UIScene.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;

namespace {

// The first take() drops anything recorded earlier, so the exact list compared later holds only
// this test's messages; the destructor turns tracing off again for later tests.
struct TraceScope {
    TraceScope() {
        objc::MessageTrace::take();
        objc::MessageTrace::setEnabled(true);
    }
    ~TraceScope() { objc::MessageTrace::setEnabled(false); }
};

// Null when the key window's root controller is not a ViewController; callers assert on it.
std::shared_ptr<ViewController> rootController(AppHarness& app) {
    return std::dynamic_pointer_cast<ViewController>(app.application().keyWindow()->rootViewController());
}

} // namespace

// The delegate is created and asked for a scene configuration before the scene delegate exists;
// the window is set before the scene connects, and the hosting controller loads its view only
// after the root controller's viewDidLoad.
TEST(Startup, LaunchFollowsTheRoadFromDelegateToHostedRootView) {
    TraceScope trace;
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    EXPECT_EQ(objc::MessageTrace::take(),
              (std::vector<std::string>{
                  "Quillbarrow.AppDelegate init",
                  "Quillbarrow.AppDelegate application:didFinishLaunchingWithOptions:",
                  "Quillbarrow.AppDelegate application:configurationForConnectingSceneSession:options:",
                  "Quillbarrow.SceneDelegate init",
                  "Quillbarrow.ViewController initWithCoder:", "Quillbarrow.SceneDelegate setWindow:",
                  "Quillbarrow.SceneDelegate scene:willConnectToSession:options:",
                  "Quillbarrow.ViewController viewDidLoad",
                  "UIHostingController viewDidLoad", // embedding asked for the hosted view
              }));
    EXPECT_EQ(app.graph().root()->view().type(), "MainIOSView");
}

// The app delegate's window stays null; only the scene delegate's window is the key window, and
// the first connected scene is foreground active.
TEST(Startup, TheSceneDelegateAloneHoldsTheWindow) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    auto appDelegate = std::dynamic_pointer_cast<AppDelegate>(app.application().delegateObject());
    ASSERT_TRUE(appDelegate);
    EXPECT_EQ(appDelegate->window(), nullptr);
    auto scene = std::dynamic_pointer_cast<UIWindowScene>(app.application().connectedScenes().at(0));
    auto sceneDelegate = std::dynamic_pointer_cast<SceneDelegate>(scene->delegate());
    ASSERT_TRUE(sceneDelegate);
    EXPECT_EQ(sceneDelegate->window(), app.application().keyWindow());
    EXPECT_EQ(scene->activationState(), UISceneActivationState::foregroundActive);
}

// Method lists are compared as ordered vectors, so both order and count matter; embedMainView must
// not be visible to the runtime.
TEST(Startup, ClassesAreKnownToTheRuntimeWithTheirMethodsInOrder) {
    EXPECT_EQ(NSStringFromClass(AppDelegate::classObject()), "Quillbarrow.AppDelegate");
    struct Case {
        const char* name;
        std::vector<std::string> methods;
    };
    for (const Case& c : std::vector<Case>{
             {"Quillbarrow.AppDelegate",
              {"window", "setWindow:", "application:didFinishLaunchingWithOptions:",
               "application:configurationForConnectingSceneSession:options:", "init"}},
             {"Quillbarrow.SceneDelegate",
              {"window", "setWindow:", "scene:willConnectToSession:options:", "init"}},
             {"Quillbarrow.ViewController", {"viewDidLoad", "initWithNibName:bundle:", "initWithCoder:"}},
         }) {
        const objc::Class* cls = NSClassFromString(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_EQ(cls->instanceMethods, c.methods) << c.name;
        EXPECT_FALSE(cls->hasInstanceMethod("embedMainView")) << "not exposed to the runtime";
    }
}

// In the attribute string, T gives the UIWindow type, & a strong reference, N nonatomic and V the
// backing ivar "window"; each delegate has exactly one property and one ivar.
TEST(Startup, BothDelegatesExposeTheirWindowAsAStrongNonatomicPropertyOverTheIvarWindow) {
    for (const char* name : {"Quillbarrow.AppDelegate", "Quillbarrow.SceneDelegate"}) {
        const objc::Class* cls = NSClassFromString(name);
        ASSERT_NE(cls, nullptr) << name;
        ASSERT_EQ(cls->properties.size(), 1u) << name;
        const objc::Property& window = cls->properties[0];
        EXPECT_EQ(window.name, "window") << name;
        EXPECT_EQ(window.attributes(), "T@\"UIWindow\",&,N,Vwindow") << name;
        EXPECT_TRUE(cls->hasInstanceMethod(window.getter)) << name;
        EXPECT_TRUE(cls->hasInstanceMethod(window.setter)) << name;
        EXPECT_EQ(window.setter, "setWindow:") << name;
        ASSERT_EQ(cls->ivars.size(), 1u) << name;
        EXPECT_EQ(cls->ivars[0].name, "window") << name;
        EXPECT_EQ(cls->ivars[0].typeEncoding, "@\"UIWindow\"") << name;
    }
    EXPECT_TRUE(NSClassFromString("Quillbarrow.ViewController")->properties.empty());
    EXPECT_TRUE(NSClassFromString("Quillbarrow.ViewController")->ivars.empty());
}

// The configuration name stays "Default Configuration" for every role, including an empty and a
// custom one, and the role is passed back unchanged.
TEST(Startup, EverySessionGetsTheDefaultConfigurationWithItsOwnRole) {
    AppDelegate delegate;
    UIApplication application;
    for (const char* role :
         {"UIWindowSceneSessionRoleApplication", "UIWindowSceneSessionRoleExternalDisplayNonInteractive",
          "CPTemplateApplicationSceneSessionRoleApplication", "", "a.custom.role"}) {
        UISceneSession session(role);
        auto configuration = delegate.configurationForConnectingSceneSession(application, session, {});
        ASSERT_TRUE(configuration);
        EXPECT_EQ(configuration->name(), "Default Configuration");
        EXPECT_EQ(configuration->role(), role);
    }
}

// didFinishLaunching returns true with options and with nullptr.
TEST(Startup, LaunchOptionsChangeNothing) {
    AppDelegate delegate;
    UIApplication application;
    auto options = NSDictionary::make({{"UIApplicationLaunchOptionsURLKey", NSNumber::numberWithBool(true)}});
    EXPECT_TRUE(delegate.didFinishLaunchingWithOptions(application, options));
    EXPECT_TRUE(delegate.didFinishLaunchingWithOptions(application, nullptr));
}

TEST(Startup, HostedViewCoversTheControllersViewAtEmbeddingAndAfterResizes) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    auto controller = rootController(app);
    ASSERT_TRUE(controller);
    auto& hosting = app.hosting();
    ASSERT_EQ(controller->childViewControllers().size(), 1u);
    EXPECT_EQ(controller->childViewControllers()[0].get(), &hosting);
    EXPECT_EQ(hosting.view()->superview(), controller->view().get());
    // 18 is flexibleWidth (2) plus flexibleHeight (16), so the hosted view grows and shrinks with
    // its superview.
    EXPECT_EQ(hosting.view()->autoresizingMask(), 18u);
    EXPECT_EQ(hosting.view()->frame(), controller->view()->bounds());
    EXPECT_EQ(controller->view()->bounds(), (CGRect{0, 0, 390, 844}));

    auto window = app.application().keyWindow();
    // Rotation, a pad's split-view widths, and back.
    for (CGRect size :
         {CGRect{0, 0, 844, 390}, CGRect{0, 0, 320, 1180}, CGRect{0, 0, 507, 1180}, CGRect{0, 0, 390, 844}}) {
        window->setFrame(size);
        EXPECT_EQ(controller->view()->bounds(), (CGRect{0, 0, size.width, size.height}));
        EXPECT_EQ(hosting.view()->frame(), controller->view()->bounds());
    }
}

TEST(Startup, EachControllerEmbedsItsOwnRootViewStartingAtTheMenu) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    NSCoder coder({});
    // Both controllers come from the runtime class through initWithCoder, as a storyboard would
    // make them.
    auto first = std::dynamic_pointer_cast<ViewController>(
        NSClassFromString("Quillbarrow.ViewController")->allocInitWithCoder(coder));
    auto second = std::dynamic_pointer_cast<ViewController>(
        NSClassFromString("Quillbarrow.ViewController")->allocInitWithCoder(coder));
    ASSERT_TRUE(first && second);
    // Touching view() loads each controller, which embeds its hosting controller; the two must not
    // share a controller or a view graph.
    first->view();
    second->view();
    auto* a = SwiftUI::findHostingController(*first);
    auto* b = SwiftUI::findHostingController(*second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(&a->graph(), &b->graph());
}
