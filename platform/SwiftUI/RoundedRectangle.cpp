/*
 * Builds RoundedRectangle views whose content keeps a corner radius and a corner style.
 */
#include "RoundedRectangle.h"

namespace SwiftUI {

void RoundedRectangleContent::dump(nlohmann::json& out) const {
    // The single radius is written as both the width and the height of the corner size.
    out["cornerSize"] = {cornerRadius, cornerRadius};
    // Any style other than continuous dumps as "circular".
    out["style"] = style == RoundedCornerStyle::continuous ? "continuous" : "circular";
}

namespace {
std::shared_ptr<RoundedRectangleContent> shape(double cornerRadius, RoundedCornerStyle style) {
    auto content = std::make_shared<RoundedRectangleContent>();
    content->cornerRadius = cornerRadius;
    content->style = style;
    return content;
}
} // namespace

RoundedRectangle::RoundedRectangle(double cornerRadius, RoundedCornerStyle style)
    : View("RoundedRectangle", shape(cornerRadius, style)) {}

} // namespace SwiftUI
