/*
 * Builds NavigationLink views, whose content holds the destination and whose single child is the
 * label. Activation walks up to the nearest NavigationView and finds which of its pages holds the
 * link. It then cuts the pushed stack back to that page and pushes the destination.
 */
#include "NavigationLink.h"
#include "GraphNode.h"
#include "NavigationView.h"

namespace SwiftUI {

NavigationLink::NavigationLink(View destination, View label)
    : View("NavigationLink", std::make_shared<NavigationLinkContent>(std::move(destination)),
           {std::move(label)}) {}

void NavigationLinkContent::activate(GraphNode& node) const {
    GraphNode* page = &node;
    GraphNode* navigation = node.parent();
    // When the loop ends, page is the child of the navigation view on the path down to the link.
    while (navigation && navigation->view().type() != "NavigationView") {
        page = navigation;
        navigation = navigation->parent();
    }
    if (!navigation) return; // outside a navigation view there is nowhere to push
    std::size_t level = 0;   // 0: the root page; n: the n-th pushed page
    // Level counts the content children before the page. With two pages pushed, a link on the root
    // (level 0) resizes the stack to 0 and then pushes, leaving one page. A page carried by a
    // modifier keeps level 0.
    if (page->slot().isContent())
        for (auto& child : navigation->children()) {
            if (child.get() == page) break;
            if (child->slot().isContent()) ++level;
        }
    auto stack = pushedPages(*navigation);
    // min keeps the new size within the current stack size.
    stack.resize(std::min(level, stack.size()));
    stack.push_back(destination);
    setPushedPages(*navigation, std::move(stack));
}

} // namespace SwiftUI
