#pragma once
// The walk that turns laid-out views into drawing items. For each view on
// screen it draws, in order: what its modifiers put behind it (outermost
// first), then its content by the drawing rule of the content's type
// (DrawingRules.h); a content with no rule draws its children.
#include "DisplayListBuilder.h"

#include <Layout/Layer.h>
#include <Layout/Style.h>

namespace Render {

using SwiftUI::GraphNode;

class Builder {
  public:
    Builder(const Layout::LayoutResult& layout, DisplayList& out);

    // A view with its backgrounds; nothing when it was not laid out.
    void node(const GraphNode& node);
    // The view's content children, each with its backgrounds.
    void children(const GraphNode& node);

    template <class Item> void add(Item item) { out_.add(std::move(item)); }
    double scale() const { return out_.scale; }
    const Layout::LayoutResult& layout() const { return layout_; }
    const Layout::Style& style(const GraphNode& node) { return styles_.inside(node); }
    RGBA color(const GraphNode& node) { return RGBA::of(style(node).color()); }

  private:
    const Layout::LayoutResult& layout_;
    DisplayList& out_;
    Layout::StyleResolver styles_;
    const class DrawingRules& rules_;
};

void addStatusBar(DisplayList& out, const ScreenChrome& chrome);
void addHomeIndicator(DisplayList& out, const ScreenChrome& chrome);

} // namespace Render
