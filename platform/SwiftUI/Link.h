#pragma once
#include "View.h"

#include <Foundation/URL.h>

namespace SwiftUI {

struct LinkContent : ViewContent {
    URL destination;
    explicit LinkContent(URL d) : destination(std::move(d)) {}
    void dump(nlohmann::json& out) const override;
    bool isControl() const override { return true; }
    // Opens the destination through the environment's URL opener.
    void activate(GraphNode& node) const override;
};

// A control that opens a web address, by default in the system browser.
struct Link : View {
    Link(URL destination, View label);
};

} // namespace SwiftUI
