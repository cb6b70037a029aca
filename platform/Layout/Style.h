#pragma once
// What a view inherits from the modifiers around it: the font, italics and the
// foreground colour. An outer modifier sets it for everything inside; an inner
// one wins. Plain buttons and links tint their labels unless a foreground
// colour is set. Layout needs the font to measure texts; drawing needs the rest.
#include <SwiftUI/Color.h>
#include <SwiftUI/Font.h>
#include <SwiftUI/GraphNode.h>

#include <optional>
#include <unordered_map>

namespace Layout {

struct Style {
    SwiftUI::Font font = SwiftUI::Font::body;
    bool italic = false;
    std::optional<SwiftUI::Color> foreground;
    bool tinted = false; // inside a plain button or link
    SwiftUI::Color color() const;
};

class StyleResolver {
  public:
    // The style inside all of the node's modifiers: what its content sees.
    const Style& inside(const SwiftUI::GraphNode& node);
    // The style a node's child sees: inside the node for content children,
    // outside the modifiers from the carrying one outwards for carried views.
    Style forChild(const SwiftUI::GraphNode& node, const SwiftUI::GraphNode& child);

  private:
    Style outside(const SwiftUI::GraphNode& node);
    std::unordered_map<const SwiftUI::GraphNode*, Style> inside_;
};

} // namespace Layout
