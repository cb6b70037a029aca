#pragma once
// The walk that turns laid-out views into drawing items; the rules for the
// containers that draw more than their children live in ContainerDrawing.cpp.
#include "DisplayListBuilder.h"

#include <Layout/Style.h>

namespace Render {

using SwiftUI::GraphNode;

class Builder {
  public:
    Builder(const Layout::LayoutResult& layout, const ScreenChrome& chrome, DisplayList& out)
        : layout_(layout), chrome_(chrome), out_(out) {}

    // A view with its backgrounds; nothing when it was not laid out.
    void node(const GraphNode& node);

  private:
    void content(const GraphNode& node, Rect frame);
    void children(const GraphNode& node);
    void list(const GraphNode& node, Rect frame);
    void navigation(const GraphNode& node, Rect frame);
    void videoPlayer(const GraphNode& node, Rect frame);
    RGBA color(const GraphNode& node) { return RGBA::of(styles_.inside(node).color()); }

    const Layout::LayoutResult& layout_;
    const ScreenChrome& chrome_;
    DisplayList& out_;
    Layout::StyleResolver styles_;
};

void addStatusBar(DisplayList& out, const ScreenChrome& chrome);
void addHomeIndicator(DisplayList& out, const ScreenChrome& chrome);

} // namespace Render
