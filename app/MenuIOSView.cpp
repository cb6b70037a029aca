/*
 * Lays out the main menu: the logo header, then a column of gray-styled entries, centred
 * vertically between spacers. Each appearance runs checkRatingRequest. The Rate entry asks for a
 * review directly. The setup and troubleshooting entries write the shared screen binding, which
 * MainIOSView reads to swap screens.
 */
#include "MenuIOSView.h"
#include "MenuGrayButtonStyle.h"
#include "SupportAddress.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/Link.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/Text.h>

using namespace SwiftUI;

namespace Quillbarrow {

namespace {
View header() {
    return VStack({
        Image("Logo").resizable().frame(90, 90, Alignment::center).padding(Edge::bottom, 5),
        Text("Quillbarrow").font(Font::title),
    });
}
} // namespace

View MenuIOSView::body() const {
    return VStack({
                      Spacer(),
                      header().padding(Edge::bottom, 30),
                      entryStack(SupportAddress::page),
                      Spacer(),
                  })
        .padding()
        .onAppear([menu = *this] { menu.checkRatingRequest(); });
}

View MenuIOSView::entryStack(std::string_view supportAddress) const {
    // Every entry is a Button wrapped in MenuGrayButtonStyle, so all entries share one look.
    auto entry = [](std::function<void()> action, View label) {
        return Button(std::move(action), std::move(label)).buttonStyle(MenuGrayButtonStyle());
    };
    ViewList entries{entry([] { requestAppReview(); }, menuEntryLabel("Rate", "star.fill"))};
    // An address that does not parse as a URL drops this entry, leaving three.
    if (auto url = URL::fromString(supportAddress))
        entries.push_back(
            entry([] {}, Link(*url, menuEntryLabel("Share Ideas / Report Bugs", "message.fill"))));
    // The closure captures its own copy of the binding, not this view.
    entries.push_back(entry([screen = screenIsShowing] { screen.set(AppScreen::installation); },
                            menuEntryLabel("Setup Guide", "gear")));
    entries.push_back(entry([screen = screenIsShowing] { screen.set(AppScreen::trouble); },
                            menuEntryLabel("Troubleshooting", "exclamationmark.octagon")));
    return VStack(HorizontalAlignment::center, 20, std::move(entries));
}

View MenuIOSView::menuEntryLabel(const std::string& title, const std::string& systemImage) {
    // The title goes through LocalizedStringKey, so the English text is the lookup key.
    return Label(LocalizedStringKey(title), systemImage)
        .font(Font::title3)
        .padding(Edge::vertical, 10)
        .padding(Edge::horizontal, 20);
}

} // namespace Quillbarrow
