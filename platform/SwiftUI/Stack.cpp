/*
 * Builds VStack and HStack on one StackContent, told apart by its axis. Each keeps a real
 * alignment only along its cross axis, and the other alignment is set to center. Unset spacing
 * stays none.
 */
#include "Stack.h"

namespace SwiftUI {

void StackContent::dump(nlohmann::json& out) const {
    // Only the alignment the axis uses is dumped: horizontal for a VStack, vertical for an HStack.
    out["alignment"] = axis == Axis::vertical ? toString(horizontalAlignment) : toString(verticalAlignment);
    // Unset spacing dumps as null.
    out["spacing"] = spacing ? nlohmann::json(*spacing) : nlohmann::json(nullptr);
}

namespace {
std::shared_ptr<StackContent> stack(StackContent::Axis axis, HorizontalAlignment h, VerticalAlignment v,
                                    std::optional<double> spacing) {
    auto content = std::make_shared<StackContent>();
    content->axis = axis;
    content->horizontalAlignment = h;
    content->verticalAlignment = v;
    content->spacing = spacing;
    return content;
}
} // namespace

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children)
    : View("VStack", stack(StackContent::Axis::vertical, alignment, VerticalAlignment::center, spacing),
           std::move(children)) {}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children)
    : View("HStack", stack(StackContent::Axis::horizontal, HorizontalAlignment::center, alignment, spacing),
           std::move(children)) {}

} // namespace SwiftUI
