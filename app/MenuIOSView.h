#pragma once
#include "AppScreen.h"

#include <SwiftUI/AppStorage.h>
#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>

#include <cstdint>

namespace Quillbarrow {

// The main menu.
struct MenuIOSView {
    SwiftUI::AppStorage<std::int64_t> lastRatingRequest;
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;
};

} // namespace Quillbarrow
