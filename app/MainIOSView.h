#pragma once
#include "AppScreen.h"

#include <SwiftUI/AppStorage.h>
#include <SwiftUI/State.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The root of the app's views: shows the setup guide until it has been shown
// once, then the screen that `screenIsShowing` names.
struct MainIOSView {
    SwiftUI::AppStorage<bool> setupGuideIsShowed;
    SwiftUI::State<AppScreen> screenIsShowing;

    SwiftUI::View body() const;

  private:
    SwiftUI::View chosenScreen() const;
};

} // namespace Quillbarrow
