/*
 * Renders one help page: the topic's texts in a leading-aligned scrolling column. A Done button in
 * the trailing toolbar slot sets the screen binding back to the menu. recheckRow's button sets it
 * to the installation screen, which MainIOSView maps to the setup guide.
 */
#include "TroubleDetailView.h"
#include "LocalizedText.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Stack.h>

using namespace SwiftUI;

namespace Quillbarrow {

View TroubleDetailView::body() const {
    auto done = Button([screen = screenIsShowing] { screen.set(AppScreen::menu); }, HStack({Text("Done")}));
    return ScrollView(VStack(HorizontalAlignment::leading, std::nullopt, troubleCaseContent())
                          .padding()
                          .padding(Edge::top))
        .toolbar({ToolbarItem{ToolbarItemPlacement::navigationBarTrailing, done}});
}

View TroubleDetailView::recheckRow() const {
    return HStack({
        Text("2. Recheck"),
        Button([screen = screenIsShowing] { screen.set(AppScreen::installation); },
               localizedText("Setup Guide")),
    });
}

View TroubleDetailView::troubleImageRow() {
    return HStack({
        Spacer(),
        Image("iosTrouble").resizable().aspectRatio(std::nullopt, ContentMode::fit).frame(300, std::nullopt),
        Spacer(),
    });
}

} // namespace Quillbarrow
