#pragma once
#include "View.h"

namespace SwiftUI {

struct NavigationLinkContent : ViewContent {
    View destination;
    explicit NavigationLinkContent(View d) : destination(std::move(d)) {}
    void dump(nlohmann::json& out) const override { out["destination"] = destination.type(); }
    bool isControl() const override { return true; }
    // Pushes the destination onto the enclosing navigation view, above the
    // page that holds the link (pages above that one are dropped).
    void activate(GraphNode& node) const override;
};

// A control that shows its destination as the next page of the navigation view around it.
struct NavigationLink : View {
    NavigationLink(View destination, View label);
};

} // namespace SwiftUI
