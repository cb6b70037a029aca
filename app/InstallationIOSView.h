#pragma once
#include "AppScreen.h"

#include <SwiftUI/AppStorage.h>
#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The setup guide: the optional instruction movie and the steps that switch
// the extension on. Left only through its two toolbar buttons.
struct InstallationIOSView {
    SwiftUI::AppStorage<bool> setupGuideIsShowed;
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;

    SwiftUI::ViewList setupGuideContent() const;
    SwiftUI::ViewList settingsStepGroup() const;
    SwiftUI::ViewList safariStepGroup() const;
    SwiftUI::ViewList enableStepGroup() const;
    void finishSetup() const;
    void openTroubleshootingFromGuide() const;
};

} // namespace Quillbarrow
