#pragma once
#include "AppScreen.h"

#include <SwiftUI/AppStorage.h>
#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The setup guide.
struct InstallationIOSView {
    SwiftUI::AppStorage<bool> setupGuideIsShowed;
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;
};

} // namespace Quillbarrow
