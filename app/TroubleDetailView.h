#pragma once
#include "AppScreen.h"
#include "TroubleCase.h"

#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The help page of one troubleshooting topic, pushed from the list.
struct TroubleDetailView {
    SwiftUI::Binding<AppScreen> screenIsShowing;
    TroubleCase troubleCase;

    SwiftUI::View body() const;

    // The page's texts and rows, top to bottom (in TroubleCaseContent.cpp).
    SwiftUI::ViewList troubleCaseContent() const;
    // "2. Recheck" with a button that opens the setup guide.
    SwiftUI::View recheckRow() const;
    // The picture "iosTrouble", 300 points wide, centred.
    static SwiftUI::View troubleImageRow();
};

} // namespace Quillbarrow
