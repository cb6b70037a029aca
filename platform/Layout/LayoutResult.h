#pragma once
// The results of one layout pass, kept apart from its inputs (the graph): a
// frame per layer of each view (see Layer.h), in window points, plus what the
// scrolling views and navigation bars worked out. Valid until the graph
// next updates; the host lays out again after every update.
#include "Geometry.h"
#include "Layer.h"

#include <SwiftUI/GraphNode.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Layout {

struct ScrollLayout {
    Rect viewport;            // where the content shows: the frame, down to the screen edge at the bottom
    double contentLength = 0; // along the axis
    double offset = 0;        // as used: the node's offset kept inside [0, maxOffset]
    double maxOffset = 0;
};

struct BarLayout {
    Rect bar;
    std::optional<Rect> title; // none when the page sets none
    std::string titleText;
    std::optional<Rect> backControl; // chevron and title together; none on the root page
    Rect backChevron, backTitle;
    std::string backText;
};

struct ListLayout {
    Rect section; // the white rounded section behind the rows
};

class LayoutResult {
  public:
    Rect bounds;     // the hosted view
    Rect safeBounds; // inside its safe area

    // The frame of the view with all its modifiers; null when it was not laid out (hidden pages).
    const Rect* frame(const SwiftUI::GraphNode& node) const;
    const Rect* frame(Layer layer) const;
    const ScrollLayout* scroll(const SwiftUI::GraphNode& node) const;
    const BarLayout* bar(const SwiftUI::GraphNode& navigationView) const;
    const ListLayout* list(const SwiftUI::GraphNode& listNode) const;

    void setFrame(Layer layer, Rect frame);
    void setScroll(const SwiftUI::GraphNode& node, ScrollLayout scroll) { scrolls_[&node] = scroll; }
    void setBar(const SwiftUI::GraphNode& node, BarLayout bar) { bars_[&node] = std::move(bar); }
    void setList(const SwiftUI::GraphNode& node, ListLayout list) { lists_[&node] = list; }

  private:
    std::unordered_map<const SwiftUI::GraphNode*, std::vector<Rect>> frames_;
    std::unordered_map<const SwiftUI::GraphNode*, ScrollLayout> scrolls_;
    std::unordered_map<const SwiftUI::GraphNode*, BarLayout> bars_;
    std::unordered_map<const SwiftUI::GraphNode*, ListLayout> lists_;
};

} // namespace Layout
