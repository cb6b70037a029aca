#pragma once
#include "AppScreen.h"

#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

namespace Quillbarrow {

// The troubleshooting list: one row per known problem, each opening its help
// page in the same navigation stack.
struct TroubleIOSView {
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;
};

} // namespace Quillbarrow
