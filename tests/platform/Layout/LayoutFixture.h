#pragma once
// A view tree put on a graph and laid out for one proposal, with texts
// measured 10 points a character and one picture asset, "Pic", 200 x 100.
#include <Layout/LayoutEngine.h>

#include <SwiftUI/ViewGraph.h>

#include <ostream>
#include <string_view>

namespace Layout {
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
}
} // namespace Layout

struct FakeImages final : Layout::ImageMeasurer {
    std::optional<Layout::Size> assetSize(const std::string& name) const override {
        if (name == "Pic") return Layout::Size{200, 100};
        return std::nullopt;
    }
};

class LaidOut {
  public:
    // The root is offered `proposal` and placed at the window's origin.
    LaidOut(SwiftUI::View root, Layout::ProposedSize proposal);
    // The root laid out as the host does: offered the safe area of `screen` and centred in it.
    LaidOut(SwiftUI::View root, Layout::Size screen, Layout::EdgeInsets safeArea = {});

    void relayout();
    SwiftUI::ViewGraph& graph() { return graph_; }
    const Layout::LayoutResult& result() const { return result_; }
    Layout::Size rootSize() const { return rootSize_; }

    // A node by its path of child indices from the root ("" the root, "1.0"
    // the first child of the second child); carried views follow the content
    // children. Throws when there is none.
    SwiftUI::GraphNode& node(std::string_view path);
    // "path" the outermost frame, "path@n" the frame inside the first n modifiers.
    Layout::Rect frame(std::string_view pathAndLevel);

  private:
    SwiftUI::ViewGraph graph_;
    std::optional<Layout::ProposedSize> proposal_;
    Layout::Size screen_;
    Layout::EdgeInsets safeArea_;
    Layout::FixedWidthTextMeasurer text_{10};
    FakeImages images_;
    Layout::LayoutResult result_;
    Layout::Size rootSize_;
};
