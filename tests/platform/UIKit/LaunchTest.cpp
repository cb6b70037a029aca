// The launch road with bundles of our own: every malformed piece ends the
// launch with a message naming it, never a crash.
#include "AppHarness.h"

#include <UIKit/UIApplicationLaunch.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ProbeDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    static const objc::Class& classObject() {
        static const objc::Class cls{.name = "Probe.AppDelegate",
                                     .superclass = &UIResponder::classObject(),
                                     .instanceMethods = {"init"},
                                     .protocols = {"UIApplicationDelegate"},
                                     .allocInit = [] { return std::make_shared<ProbeDelegate>(); },
                                     .allocInitWithCoder = {}};
        return cls;
    }
    const objc::Class& objcClass() const override { return classObject(); }
};

class ProbeSceneDelegate : public UIResponder, public UIWindowSceneDelegate {
  public:
    static const objc::Class& classObject() {
        static const objc::Class cls{.name = "Probe.SceneDelegate",
                                     .superclass = &UIResponder::classObject(),
                                     .instanceMethods = {"init"},
                                     .protocols = {"UIWindowSceneDelegate"},
                                     .allocInit = [] { return std::make_shared<ProbeSceneDelegate>(); },
                                     .allocInitWithCoder = {}};
        return cls;
    }
    const objc::Class& objcClass() const override { return classObject(); }
    std::shared_ptr<UIWindow> window() const override { return window_; }
    void setWindow(std::shared_ptr<UIWindow> w) override { window_ = std::move(w); }

  private:
    std::shared_ptr<UIWindow> window_;
};

const objc::ClassRegistration probeDelegate(ProbeDelegate::classObject());
const objc::ClassRegistration probeScene(ProbeSceneDelegate::classObject());

std::string manifest(const std::string& configurationName, const std::string& sceneDelegate,
                     const std::string& storyboard) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>example.probe</string>
<key>UIApplicationSceneManifest</key><dict><key>UISceneConfigurations</key><dict>
<key>UIWindowSceneSessionRoleApplication</key><array><dict>
<key>UISceneConfigurationName</key><string>)" +
           configurationName + R"(</string>
<key>UISceneDelegateClassName</key><string>)" +
           sceneDelegate + R"(</string>
<key>UISceneStoryboardFile</key><string>)" +
           storyboard + R"(</string>
</dict></array></dict></dict></dict></plist>)";
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

const std::string goodStoryboard = R"(<document initialViewController="v"><scenes><scene><objects>
<viewController id="v" customClass="UIViewController"/></objects></scene></scenes></document>)";

struct Case {
    const char* name;
    std::optional<std::string> info; // none: no Info.plist
    std::optional<std::string> storyboard;
    std::string delegateClass;
    std::string expectedError; // a part of the message; empty: the launch succeeds
};

[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Launch : public testing::TestWithParam<Case> {};

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

} // namespace

TEST_P(Launch, EndsWithAClearMessageOrAVisibleWindow) {
    const Case& c = GetParam();
    TempFolder bundle;
    if (c.info) write(bundle.path() / "Info.plist", *c.info);
    if (c.storyboard) write(bundle.path() / "Main.storyboard", *c.storyboard);
    auto result = UIApplicationLaunch({.principalClassName = std::nullopt,
                                       .delegateClassName = c.delegateClass,
                                       .bundle = NSBundle::bundleWithPath(bundle.path()),
                                       .launchOptions = nullptr,
                                       .sessionRole = UIWindowSceneSessionRoleApplication});
    if (c.expectedError.empty()) {
        EXPECT_EQ(result.error, "");
        ASSERT_TRUE(result.application && result.application->keyWindow());
        EXPECT_TRUE(result.application->keyWindow()->rootViewController()->isViewLoaded());
    } else {
        EXPECT_NE(result.error.find(c.expectedError), std::string::npos) << result.error;
    }
    UIApplication::setSharedApplication(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, Launch,
    testing::Values(
        Case{"ok", manifest("Default Configuration", "Probe.SceneDelegate", "Main"), goodStoryboard,
             "Probe.AppDelegate", ""},
        Case{"noInfoPlist", std::nullopt, goodStoryboard, "Probe.AppDelegate", "Info.plist"},
        Case{"malformedInfoPlist", "<plist><dict><key>x</key>", goodStoryboard, "Probe.AppDelegate",
             "Info.plist"},
        Case{"noManifest", R"(<plist version="1.0"><dict/></plist>)", goodStoryboard, "Probe.AppDelegate",
             "scene manifest"},
        Case{"otherConfigurationName", manifest("Other", "Probe.SceneDelegate", "Main"), goodStoryboard,
             "Probe.AppDelegate", "\"Default Configuration\""},
        Case{"unknownSceneDelegate", manifest("Default Configuration", "Probe.Missing", "Main"),
             goodStoryboard, "Probe.AppDelegate", "\"Probe.Missing\" not found"},
        Case{"sceneDelegateOfTheWrongKind", manifest("Default Configuration", "Probe.AppDelegate", "Main"),
             goodStoryboard, "Probe.AppDelegate", "not a window scene delegate"},
        Case{"unknownAppDelegate", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
             goodStoryboard, "Nowhere.AppDelegate", "\"Nowhere.AppDelegate\" not found"},
        Case{"noStoryboardFile", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
             std::nullopt, "Probe.AppDelegate", "storyboard \"Main\": not found"},
        Case{"storyboardNameEscapes", manifest("Default Configuration", "Probe.SceneDelegate", "../Main"),
             goodStoryboard, "Probe.AppDelegate", "not a storyboard name"},
        Case{"deepInfoPlist", "<plist>" + repeat("<array>", 50'000) + repeat("</array>", 50'000) + "</plist>",
             goodStoryboard, "Probe.AppDelegate", "nested deeper than"},
        Case{"deepStoryboard", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
             R"(<document initialViewController="v">)" + repeat("<view>", 100'000) +
                 R"(<viewController id="v" customClass="UIViewController"/>)" + repeat("</view>", 100'000) +
                 "</document>",
             "Probe.AppDelegate", "nested deeper than"},
        Case{"malformedStoryboard", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
             "<document><scenes>", "Probe.AppDelegate", "not valid XML"},
        Case{"storyboardWithoutInitial", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
             "<document><scenes/></document>", "Probe.AppDelegate", "no initialViewController"},
        Case{
            "storyboardClassUnknown", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
            R"(<document initialViewController="v"><viewController id="v" customClass="Gone" customModule="M"/></document>)",
            "Probe.AppDelegate", "\"M.Gone\" not found"},
        Case{
            "storyboardClassNotAController", manifest("Default Configuration", "Probe.SceneDelegate", "Main"),
            R"(<document initialViewController="v"><viewController id="v" customClass="AppDelegate" customModule="Probe"/></document>)",
            "Probe.AppDelegate", "is not a view controller"}),
    [](const auto& param) { return std::string(param.param.name); });
