#pragma once
#include "View.h"

namespace SwiftUI {

// A list in the platform's default style (inset grouped on iOS 15 and later),
// with no selection. Its children are its rows, in order.
struct ListContent : ViewContent {
    void dump(nlohmann::json& out) const override;
};

struct List : View {
    explicit List(ViewList rows);
};

} // namespace SwiftUI
