#pragma once
#include "View.h"

namespace SwiftUI {

enum class Axis { horizontal, vertical };
std::string toString(Axis axis);

struct ScrollViewContent : ViewContent {
    Axis axis = Axis::vertical;
    bool showsIndicators = true;
    void dump(nlohmann::json& out) const override;
};

// Shows its content scrolled along one axis. How far it is scrolled is state
// of its place in the tree, kept by the graph node (see scrollOffset).
struct ScrollView : View {
    explicit ScrollView(View content) : ScrollView(Axis::vertical, true, std::move(content)) {}
    ScrollView(Axis axis, bool showsIndicators, View content);
};

// Points scrolled along the axis from the content's start; 0 when never scrolled.
double scrollOffset(const GraphNode& scrollView);
void setScrollOffset(GraphNode& scrollView, double offset);

} // namespace SwiftUI
