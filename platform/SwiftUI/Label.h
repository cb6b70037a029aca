#pragma once
#include "View.h"

namespace SwiftUI {

struct LabelContent : ViewContent {
    LocalizedStringKey title;
    std::string systemImage;
    explicit LabelContent(LocalizedStringKey t) : title(std::move(t)) {}
    void dump(nlohmann::json& out) const override;
};

// A title with an icon in front of it. Its children are the icon (the system
// symbol) and the title text, in that order.
struct Label : View {
    Label(const LocalizedStringKey& title, const std::string& systemImage);
};

} // namespace SwiftUI
