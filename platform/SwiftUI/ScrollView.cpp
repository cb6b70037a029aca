/*
 * Builds ScrollView views and keeps each one's scroll offset as a double in its node's locals
 * under "offset". Reading an offset never stored gives 0. Also converts Axis to its dump name.
 */
#include "ScrollView.h"
#include "GraphNode.h"

namespace SwiftUI {

namespace {
constexpr const char* offsetKey = "offset";

std::shared_ptr<ScrollViewContent> scrolling(Axis axis, bool showsIndicators) {
    auto content = std::make_shared<ScrollViewContent>();
    content->axis = axis;
    content->showsIndicators = showsIndicators;
    return content;
}
} // namespace

std::string toString(Axis axis) {
    // Any value other than vertical is named "horizontal".
    return axis == Axis::vertical ? "vertical" : "horizontal";
}

void ScrollViewContent::dump(nlohmann::json& out) const {
    out["axis"] = toString(axis);
    out["showsIndicators"] = showsIndicators;
}

ScrollView::ScrollView(Axis axis, bool showsIndicators, View content)
    : View("ScrollView", scrolling(axis, showsIndicators), {std::move(content)}) {}

double scrollOffset(const GraphNode& scrollView) {
    // The stored value must be a double. std::any_cast throws on any other type.
    return scrollView.local(offsetKey, 0.0);
}

void setScrollOffset(GraphNode& scrollView, double offset) {
    // Skipping equal values avoids setLocal's invalidation, so reporting the same offset again
    // schedules no update.
    if (scrollOffset(scrollView) != offset) scrollView.setLocal(offsetKey, offset);
}

} // namespace SwiftUI
