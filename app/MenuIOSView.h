#pragma once
#include "AppScreen.h"

#include <SwiftUI/AppStorage.h>
#include <SwiftUI/Binding.h>
#include <SwiftUI/View.h>
#include <UIKit/UIScene.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillbarrow {

// The main menu: logo and name over four entries. Each time it comes on
// screen it runs the automatic rating check.
struct MenuIOSView {
    SwiftUI::AppStorage<std::int64_t> lastRatingRequest;
    SwiftUI::Binding<AppScreen> screenIsShowing;

    SwiftUI::View body() const;

    // The stack of entries; the support entry only when `supportAddress` parses.
    // The body passes SupportAddress::page.
    SwiftUI::View entryStack(std::string_view supportAddress) const;
    static SwiftUI::View menuEntryLabel(const std::string& title, const std::string& systemImage);

    // The rating prompt (in RatingRequest.cpp).
    void checkRatingRequest() const;
    static void requestAppReview();
    static std::shared_ptr<UIScene>
    firstForegroundActiveScene(const std::vector<std::shared_ptr<UIScene>>& scenes);
};

} // namespace Quillbarrow
