/*
 * Tests of the menu screen: its layout of logo, name and styled entries, the support entry's link
 * and its omission when the address does not parse, where each entry leads, and the rating check
 * tied to the menu. expectEntries compares a stack of entry buttons against an expected list, and
 * EntriesFor renders only the entry stack for a chosen support address so the parse failure can be
 * shown without launching the app. The rating tests read lastRatingRequest from the harness
 * defaults after each action and count review requests.
 */
#include "MenuIOSView.h"
#include "ScreenTestSupport.h"
#include "SettingKey.h"
#include "SupportAddress.h"

#include <StoreKit/SKStoreReviewController.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;
using namespace SwiftUI;

namespace {

// Modifiers every entry label carries, in this order.
const std::string entryLabelModifiers =
    "font(font: title3) padding(edges: vertical, length: 10.0) padding(edges: horizontal, length: 20.0)";
// The style's own modifiers; they land on the label, or on the Link when the entry is the support
// link.
const std::string styleModifiers = "foregroundColor(color: white) background(alignment: center)";

struct Entry {
    std::string title, symbol;
    // Marks the support entry, whose label sits inside a Link.
    bool link = false;
};

// Each entry: a styled button whose style wraps the label (or, for the support
// entry, the link around the label).
void expectEntries(const Json& stack, const std::vector<Entry>& entries) {
    // The counts must match before the loop, so a missing or extra entry fails at once.
    ASSERT_EQ(stack["children"].size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].title);
        const Json& button = stack["children"][i];
        EXPECT_EQ(nodeSummary(button), "Button buttonStyle(style: MenuGrayButtonStyle)");
        Json styled = button["children"][0];
        // For the link entry the label is the Link's first child; otherwise the style wrapped the
        // label itself.
        Json label = entries[i].link ? styled["children"][0] : styled;
        if (entries[i].link) {
            EXPECT_EQ(nodeSummary(styled), "Link " + styleModifiers);
            EXPECT_EQ(styled["destination"], std::string(SupportAddress::page));
            EXPECT_EQ(nodeSummary(label), "Label " + entryLabelModifiers);
        } else {
            EXPECT_EQ(nodeSummary(label), "Label " + entryLabelModifiers + " " + styleModifiers);
        }
        EXPECT_EQ(label["title"], entries[i].title);
        EXPECT_EQ(label["systemImage"], entries[i].symbol);
        // The title must be the button's only text.
        EXPECT_EQ(dumpTexts(button), std::vector<std::string>{entries[i].title});
    }
}

// Shows the menu's entry stack for another support address.
struct EntriesFor {
    std::string address;
    SwiftUI::View body() const {
        // A menu with the rating time stored at default 0 and a screen binding fixed on the menu,
        // from which only the entry stack for address is taken.
        return MenuIOSView{AppStorage<std::int64_t>(0, SettingKey::lastRatingRequest),
                           Binding<AppScreen>::constant(AppScreen::menu)}
            .entryStack(address);
    }
};

} // namespace

TEST(Menu, LogoAndNameOverFourEntries) {
    AppHarness app;
    launchToMenu(app);
    auto menu = firstOfType(app.dump(), "MenuIOSView")["children"][0];
    EXPECT_EQ(nodeSummary(menu), "VStack padding(edges: all, length: null) onAppear()");
    EXPECT_EQ(childSummaries(menu),
              (std::vector<std::string>{"Spacer", "VStack padding(edges: bottom, length: 30.0)", "VStack",
                                        "Spacer"}));
    // Both spacers keep the default minimum length.
    for (std::size_t i : {0u, 3u})
        EXPECT_EQ(menu["children"][i]["minLength"], nullptr);
    auto header = menu["children"][1];
    EXPECT_EQ(childSummaries(header),
              (std::vector<std::string>{"Image resizable(capInsets: [0,0,0,0], resizingMode: stretch) "
                                        "frame(alignment: center, height: 90.0, width: 90.0) "
                                        "padding(edges: bottom, length: 5.0)",
                                        "Text \"Quillbarrow\" font(font: title)"}));
    EXPECT_EQ(header["children"][0]["asset"], "Logo");
    auto entries = menu["children"][2];
    EXPECT_EQ(entries["spacing"], 20.0);
    EXPECT_EQ(entries["alignment"], "center");
    expectEntries(entries, {{"Rate", "star.fill"},
                            {"Share Ideas / Report Bugs", "message.fill", true},
                            {"Setup Guide", "gear"},
                            {"Troubleshooting", "exclamationmark.octagon"}});
}

TEST(Menu, SupportAddressIsAnHttpsSupportPage) {
    // The address must parse as an https URL with path /support/ on a host ending in .example.
    auto url = URL::fromString(SupportAddress::page);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->path(), "/support/");
    EXPECT_TRUE(url->host().ends_with(".example"));
}

TEST(Menu, SupportEntryIsLeftOutWhenItsAddressDoesNotParse) {
    // The unclosed bracket makes the address fail to parse; the assert checks that premise.
    const char* broken = "https://[broken";
    ASSERT_FALSE(URL::fromString(broken));
    TempFolder folder;
    // Installs a temporary standard defaults file only for the graph update, then clears it before
    // the checks.
    NSUserDefaults::setStandardUserDefaults(
        std::make_shared<NSUserDefaults>(folder.path() / "settings.plist"));
    SwiftUI::ViewGraph graph(EntriesFor{broken}, SwiftUI::Environment{});
    graph.update();
    NSUserDefaults::setStandardUserDefaults(nullptr);
    // The support entry is left out and the other three keep their order.
    expectEntries(
        firstOfType(graph.dump(), "VStack"),
        {{"Rate", "star.fill"}, {"Setup Guide", "gear"}, {"Troubleshooting", "exclamationmark.octagon"}});
}

TEST(Menu, EntriesSwitchScreensOrOpenTheSupportPage) {
    AppHarness app;
    launchToMenu(app);
    std::vector<std::string> opened;
    // Records opened URLs instead of opening them, so the support tap can be checked and the
    // screen stays on the menu.
    app.application().setURLOpener([&](const URL& url) { opened.push_back(url.absoluteString()); });
    ASSERT_TRUE(app.tap("Share Ideas / Report Bugs"));
    EXPECT_EQ(opened, std::vector<std::string>{std::string(SupportAddress::page)});
    EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView");
    ASSERT_TRUE(app.tap("Setup Guide"));
    EXPECT_EQ(app.screen(), "MainIOSView InstallationIOSView");
    EXPECT_TRUE(storedBool(app.defaults(), SettingKey::setupGuideIsShowed) == true);
    // Finish Setup returns to the menu so Troubleshooting can be tapped.
    ASSERT_TRUE(app.tap("Finish Setup"));
    ASSERT_TRUE(app.tap("Troubleshooting"));
    EXPECT_EQ(app.screen(), "MainIOSView TroubleIOSView");
}

TEST(Menu, EveryReturnToTheMenuRunsTheRatingCheckAgain) {
    AppHarness app;
    launchToMenu(app);
    // Reaching the menu ran the check, which stored 1,700,000,000 as the last request time.
    EXPECT_EQ(storedInteger(app.defaults(), SettingKey::lastRatingRequest), 1'700'000'000);
    for (const char* leave : {"Troubleshooting", "Setup Guide"}) {
        SCOPED_TRACE(leave);
        // Removing the key makes the next check store the current time, and advancing 60 seconds
        // makes that time differ from the earlier one, so a value left from before fails.
        app.defaults().removeObjectForKey(SettingKey::lastRatingRequest);
        app.clock().advance(60);
        ASSERT_TRUE(app.tap(leave));
        // Done leaves troubleshooting and Finish Setup leaves the guide, both returning to the
        // menu.
        ASSERT_TRUE(app.tap(std::string(leave) == "Troubleshooting" ? "Done" : "Finish Setup"));
        EXPECT_EQ(storedInteger(app.defaults(), SettingKey::lastRatingRequest),
                  static_cast<std::int64_t>(app.clock().now()))
            << "the check ran on the return and started the clock again";
    }
}

TEST(Menu, RateAsksForTheReviewAndLeavesTheClockAlone) {
    AppHarness app;
    launchToMenu(app);
    // Stored values: the launch time, a very old one and one in the future; Rate must request a
    // review every time and leave each stored value unchanged.
    for (std::int64_t stored : {std::int64_t{1'700'000'000}, std::int64_t{1}, std::int64_t{2'000'000'000}}) {
        app.defaults().setInteger(stored, SettingKey::lastRatingRequest);
        int before = SKStoreReviewController::requestCount();
        auto* rate = app.graph().control("Rate");
        ASSERT_TRUE(rate);
        // Runs the button's action directly instead of tapping, so the request count can be read
        // before posted work runs.
        rate->view().content()->activate(*rate);
        EXPECT_EQ(SKStoreReviewController::requestCount(), before)
            << "the request runs after the action returned";
        // Settling runs the posted request.
        app.settle();
        EXPECT_EQ(SKStoreReviewController::requestCount(), before + 1);
        EXPECT_EQ(storedInteger(app.defaults(), SettingKey::lastRatingRequest), stored);
        EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView");
    }
}
