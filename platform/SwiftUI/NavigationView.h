#pragma once
#include "Toolbar.h"
#include "View.h"

namespace SwiftUI {

// Its children are the root page and the pages pushed onto it, oldest first;
// only the top page is on screen. The pushed pages are state of its place in
// the tree: they go when the navigation view goes.
struct NavigationViewContent : ViewContent {
    std::vector<View> children(const View& self, GraphNode& node) const override;
    bool isChildHidden(const GraphNode& node, std::size_t index) const override;
};

struct NavigationView : View {
    explicit NavigationView(View root);
};

std::vector<View> pushedPages(const GraphNode& navigationView);
void setPushedPages(GraphNode& navigationView, std::vector<View> pages);

// What the navigation bar shows for the page on screen: the title and toolbar
// that page sets, and the back control while a page is pushed.
struct NavigationBar {
    struct Item {
        ToolbarItemPlacement placement;
        GraphNode* node; // the item's view in the graph
    };
    std::optional<std::string> title; // as shown (looked up in the bundle); none when the page sets none
    NavigationBarTitleDisplayMode displayMode = NavigationBarTitleDisplayMode::automatic;
    std::vector<Item> items; // in the order the page gives them
    bool hasBackControl = false;
    std::string backTitle; // the previous page's title, or "Back" when it has none
};
NavigationBar navigationBar(const GraphNode& navigationView);

} // namespace SwiftUI
