#pragma once
#include "AppScreen.h"

#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The troubleshooting list.
struct TroubleIOSView {
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;
};

} // namespace Quillbarrow
