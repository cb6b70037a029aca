#pragma once
// One layer of a view as layout sees it: its own content (level 0), or the
// content inside its first `level` modifiers. The outermost layer is the view
// with all its modifiers; the layer at level n is what modifier n - 1 wraps
// around the layer inside it.
#include <SwiftUI/GraphNode.h>

#include <cstddef>

namespace Layout {

struct Layer {
    const SwiftUI::GraphNode* node = nullptr;
    std::size_t level = 0;

    static Layer content(const SwiftUI::GraphNode& n) { return {&n, 0}; }
    static Layer outermost(const SwiftUI::GraphNode& n) { return {&n, n.view().modifiers().size()}; }

    bool isContent() const { return level == 0; }
    // For a modifier's layer: the layer it wraps, and the modifier itself.
    Layer inner() const { return {node, level - 1}; }
    std::size_t modifierIndex() const { return level - 1; }
    const SwiftUI::ViewModifier& modifier() const { return *node->view().modifiers()[level - 1]; }
    template <class M> const M& modifierAs() const { return static_cast<const M&>(modifier()); }

    bool operator==(const Layer&) const = default;
};

} // namespace Layout
