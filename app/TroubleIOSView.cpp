/*
 * Lists the four help topics in a navigation stack. Each row pushes a TroubleDetailView for its
 * case, passing on the screen binding so the page's buttons can change screens. The Done button
 * returns to the menu. Row titles go through localizedText, so each English title is its own
 * lookup key.
 */
#include "TroubleIOSView.h"
#include "LocalizedText.h"
#include "TroubleDetailView.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/List.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/Stack.h>

#include <array>
#include <utility>

using namespace SwiftUI;

namespace Quillbarrow {

namespace {
// The rows, in the order of the cases.
constexpr std::array<std::pair<TroubleCase, const char*>, 4> rows{{
    {TroubleCase::grey, "Safari extension is greyed out"},
    {TroubleCase::quillbarrow, "Quillbarrow Doesn't Working"},
    {TroubleCase::feature, "Specific Feature Doesn't Working"},
    {TroubleCase::other, "Other"},
}};
} // namespace

View TroubleIOSView::body() const {
    ViewList links;
    for (auto [troubleCase, title] : rows)
        links.push_back(
            NavigationLink(TroubleDetailView{screenIsShowing, troubleCase}, localizedText(title)));
    auto done = Button([screen = screenIsShowing] { screen.set(AppScreen::menu); }, HStack({Text("Done")}));
    // The stack style shows the pushed page in a single column instead of a split view.
    return NavigationView(VStack({List(std::move(links))})
                              .navigationTitle("Troubleshooting")
                              .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
                              .toolbar({ToolbarItem{ToolbarItemPlacement::navigationBarTrailing, done}}))
        .navigationViewStyle(StackNavigationViewStyle());
}

} // namespace Quillbarrow
