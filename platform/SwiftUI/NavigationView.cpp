/*
 * Implements the navigation view. The children of its node are the root page followed by the
 * pushed pages, which are kept in the node's locals under "pushed". Every content child except the
 * last is hidden. navigationBar walks the top page's subtree for its title, display mode and
 * toolbar items, and walks the page below it for the back title.
 */
#include "NavigationView.h"
#include "Modifiers.h"
#include "ViewGraph.h"

namespace SwiftUI {

namespace {
constexpr const char* pushedKey = "pushed";

// The bar settings a page makes, outermost first; nested navigation views keep their own.
void collectBar(const GraphNode& node, bool isPage, NavigationBar& bar) {
    // A nested navigation view below the page stops the walk, so its settings stay its own. A
    // navigation view that is itself the page is still read.
    if (!isPage && node.view().type() == "NavigationView") return;
    const auto& modifiers = node.view().modifiers();
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        const ViewModifier* m = modifiers[i].get();
        // The first title found wins. A view's modifiers are read before its children, so the
        // outermost title is the one kept.
        if (auto* title = dynamic_cast<const NavigationTitleModifier*>(m); title && !bar.title) {
            auto& bundle = node.graph().environment().bundle;
            // Without a bundle, the key itself is shown as the title.
            bar.title = bundle ? bundle->localizedStringForKey(title->title.key) : title->title.key;
        } else if (auto* mode = dynamic_cast<const NavigationBarTitleDisplayModeModifier*>(m);
                   mode && bar.displayMode == NavigationBarTitleDisplayMode::automatic) {
            bar.displayMode = mode->mode;
        } else if (auto* toolbar = dynamic_cast<const ToolbarModifier*>(m)) {
            // item counts the children carried by modifier i, pairing each with the next toolbar
            // item. Children beyond the item count are ignored.
            std::size_t item = 0;
            for (auto& child : node.children())
                if (child->slot().isCarriedBy(i) && item < toolbar->items.size())
                    bar.items.push_back({toolbar->items[item++].placement, child.get()});
        }
    }
    // Recurses only into content children, so backgrounds and toolbar views are not searched.
    for (auto& child : node.children())
        if (child->slot().isContent()) collectBar(*child, false, bar);
}

std::vector<const GraphNode*> pages(const GraphNode& navigationView) {
    std::vector<const GraphNode*> out;
    for (auto& child : navigationView.children())
        if (child->slot().isContent()) out.push_back(child.get());
    return out;
}
} // namespace

NavigationView::NavigationView(View root)
    : View("NavigationView", std::make_shared<NavigationViewContent>(), {std::move(root)}) {}

std::vector<View> NavigationViewContent::children(const View& self, GraphNode& node) const {
    // The declared root comes first, then the pushed pages, oldest first.
    std::vector<View> out = self.children();
    for (auto& page : pushedPages(node))
        out.push_back(page);
    return out;
}

bool NavigationViewContent::isChildHidden(const GraphNode& node, std::size_t index) const {
    // Content children come first (root, then pushed pages); modifier-carried views follow.
    return index < pushedPages(node).size();
}

std::vector<View> pushedPages(const GraphNode& navigationView) {
    // Returns an empty stack when none was ever set.
    return navigationView.local(pushedKey, std::vector<View>());
}

void setPushedPages(GraphNode& navigationView, std::vector<View> pages) {
    // setLocal also invalidates the node.
    navigationView.setLocal(pushedKey, std::move(pages));
}

NavigationBar navigationBar(const GraphNode& navigationView) {
    NavigationBar bar;
    auto all = pages(navigationView);
    if (all.empty()) return bar;
    collectBar(*all.back(), true, bar);
    if (all.size() > 1) {
        NavigationBar previous;
        collectBar(*all[all.size() - 2], true, previous);
        bar.hasBackControl = true;
        // Example: a previous title of "" also falls back to "Back".
        bar.backTitle = previous.title && !previous.title->empty() ? *previous.title : "Back";
    }
    return bar;
}

} // namespace SwiftUI
