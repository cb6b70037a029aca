#pragma once
#include "View.h"

namespace SwiftUI {

enum class RoundedCornerStyle { circular, continuous };

// A rectangle with rounded corners that takes the size proposed to it;
// `.fill(color)` paints it.
struct RoundedRectangleContent : ViewContent {
    double cornerRadius = 0;
    RoundedCornerStyle style = RoundedCornerStyle::circular;
    void dump(nlohmann::json& out) const override;
};

struct RoundedRectangle : View {
    explicit RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular);
};

} // namespace SwiftUI
