/*
 * A Link's content holds its destination and marks itself a control. Activating it hands the URL
 * to the environment's URL opener.
 */
#include "Link.h"
#include "ViewGraph.h"

namespace SwiftUI {

void LinkContent::dump(nlohmann::json& out) const {
    out["destination"] = destination.absoluteString();
}

void LinkContent::activate(GraphNode& node) const {
    // When the environment has no opener set, activation does nothing.
    if (auto& open = node.graph().environment().openURL) open(destination);
}

Link::Link(URL destination, View label)
    : View("Link", std::make_shared<LinkContent>(std::move(destination)), {std::move(label)}) {}

} // namespace SwiftUI
