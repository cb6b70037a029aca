#pragma once
#include "View.h"

namespace SwiftUI {

struct StackContent : ViewContent {
    enum class Axis { vertical, horizontal };
    Axis axis = Axis::vertical;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::center; // a VStack's
    VerticalAlignment verticalAlignment = VerticalAlignment::center;       // an HStack's
    std::optional<double> spacing;                                         // none: the framework's default
    void dump(nlohmann::json& out) const override;
};

// Children one above the other.
struct VStack : View {
    VStack(ViewList children) : VStack(HorizontalAlignment::center, std::nullopt, std::move(children)) {}
    VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children);
};

// Children side by side.
struct HStack : View {
    HStack(ViewList children) : HStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}
    HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children);
};

} // namespace SwiftUI
