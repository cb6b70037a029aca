/*
 * Builds the setup guide as a scrolling navigation page. The page holds an optional instruction
 * movie, then three centred columns of step texts joined by down chevrons, plus two toolbar
 * buttons that leave the guide. Both buttons first set the stored guide flag, then write the
 * shared screen binding. MainIOSView then stops forcing the guide and shows the menu or
 * troubleshooting. The wording of one step depends on the device idiom.
 */
#include "InstallationIOSView.h"

#include <AVKit/VideoPlayer.h>
#include <Foundation/NSBundle.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/Text.h>
#include <UIKit/UIDevice.h>

using namespace SwiftUI;

namespace Quillbarrow {

namespace {
// The arrow drawn between steps, tinted secondary so it sits visually below the step texts.
View chevron() {
    return Image::system("chevron.down").foregroundColor(Color::secondary);
}

// The instruction movie and its caption; nothing when the bundle has no movie.
ViewList movieBlock() {
    auto bundle = NSBundle::mainBundle();
    // Looks up iosInstall.m4v in the main bundle; a missing bundle and a missing file both give no
    // URL, and the page then starts at the settings steps.
    auto url = bundle ? bundle->URLForResource("iosInstall", "m4v") : std::nullopt;
    if (!url) return {};
    return {
        VideoPlayer(std::make_shared<AVPlayer>(*url))
            .frame(std::nullopt, 500, Alignment::center)
            .padding(Edge::bottom, 5),
        Text("Tap Above to Play Video Instruction")
            .foregroundColor(Color::secondary)
            .font(Font::callout)
            .italic()
            .padding(Edge::bottom),
    };
}
} // namespace

View InstallationIOSView::body() const {
    // The toolbar closures hold their own copy of this view, so they do not depend on the lifetime
    // of the value body() was called on.
    return NavigationView(
               ScrollView(Axis::vertical, true, VStack(setupGuideContent()).padding())
                   .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
                   .toolbar({
                       ToolbarItem{ToolbarItemPlacement::navigationBarTrailing,
                                   Button("Finish Setup", [guide = *this] { guide.finishSetup(); })},
                       ToolbarItem{ToolbarItemPlacement::navigationBarLeading,
                                   Button("Having Troubles?",
                                          [guide = *this] { guide.openTroubleshootingFromGuide(); })
                                       .foregroundColor(Color::secondary)},
                   }))
        .navigationViewStyle(StackNavigationViewStyle());
}

ViewList InstallationIOSView::setupGuideContent() const {
    // Starts from the movie block, which may be empty, then appends the three groups; each is a
    // centred column with 10 points between items. Only the last group gets default bottom padding
    // instead of 5 points.
    ViewList content = movieBlock();
    content.push_back(VStack(HorizontalAlignment::center, 10, settingsStepGroup()).padding(Edge::bottom, 5));
    content.push_back(VStack(HorizontalAlignment::center, 10, safariStepGroup()).padding(Edge::bottom, 5));
    content.push_back(VStack(HorizontalAlignment::center, 10, enableStepGroup()).padding(Edge::bottom));
    return content;
}

ViewList InstallationIOSView::settingsStepGroup() const {
    return {Text("Open the Settings App"), chevron(), Text("Select Safari"),      chevron(),
            Text("Select Extensions"),     chevron(), Text("Select Quillbarrow"), chevron(),
            Text("Turn Quillbarrow On"),   chevron()};
}

ViewList InstallationIOSView::safariStepGroup() const {
    ViewList steps{Text("Select for All Websites - Allow"),
                   chevron(),
                   Text("Open the Safari App"),
                   chevron(),
                   Text("Open YouTube Website"),
                   chevron()};
    // On the pad idiom the step names only the puzzle icon; every other idiom gets the text naming
    // aA or the puzzle icon. Both branches end with a chevron, so the enable group always follows
    // an arrow.
    if (UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiom::pad) {
        steps.push_back(Text("Tap Puzzle Icon near Search Bar"));
        steps.push_back(chevron());
    } else {
        steps.push_back(Text("Tap aA or Puzzle Icon near Search Bar"));
        steps.push_back(chevron());
    }
    return steps;
}

ViewList InstallationIOSView::enableStepGroup() const {
    // No chevron after the last step, unlike the two groups above.
    return {Text("Tap Quillbarrow"), chevron(), Text("Enable Neccassary Settings")};
}

void InstallationIOSView::finishSetup() const {
    // Set before switching screens: while the flag is false, MainIOSView shows the guide whatever
    // the binding holds.
    setupGuideIsShowed.set(true);
    screenIsShowing.set(AppScreen::menu);
}

void InstallationIOSView::openTroubleshootingFromGuide() const {
    // Same order as finishSetup, but the binding selects the troubleshooting screen.
    setupGuideIsShowed.set(true);
    screenIsShowing.set(AppScreen::trouble);
}

} // namespace Quillbarrow
