#pragma once
#include "View.h"

namespace SwiftUI {

struct SpacerContent : ViewContent {
    std::optional<double> minLength; // none: the framework's minimum
    void dump(nlohmann::json& out) const override;
};

// Takes the free length along its stack's axis.
struct Spacer : View {
    explicit Spacer(std::optional<double> minLength = std::nullopt);
};

} // namespace SwiftUI
