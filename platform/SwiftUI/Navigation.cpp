/*
 * Pops the top pushed page of the deepest navigation view that has any. It uses the graph's search
 * to find candidates and reads and writes their pushed-pages state.
 */
#include "Navigation.h"
#include "NavigationView.h"

namespace SwiftUI {

bool navigateBack(ViewGraph& graph) {
    GraphNode* innermost = nullptr;
    for (auto* node : graph.find([](const GraphNode& n) {
             return n.view().type() == "NavigationView" && !pushedPages(n).empty();
         }))
        if (!innermost || node->depth() > innermost->depth()) innermost = node;
    if (!innermost) return false;
    auto stack = pushedPages(*innermost);
    stack.pop_back();
    // setPushedPages goes through setLocal, which invalidates the navigation view so an update
    // follows.
    setPushedPages(*innermost, std::move(stack));
    return true;
}

} // namespace SwiftUI
