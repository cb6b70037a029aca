#pragma once
// One layout pass: the protocol of Layout.h over the whole view graph.
//
// What it does: for each layer of a view (see Layer.h), from the outermost
// modifier in to the content, it looks the layer's type up in the rule table
// (LayoutRules.h) and runs that rule. A content type with no rule is a
// wrapper (the app's own views, buttons, links): as big as its one child, or
// its children stacked as in a VStack. A modifier with no rule (font, colour,
// toolbar, ...) leaves size and place to the layer inside. Sizes asked for
// during a pass are cached: a stack asks each child up to three times, which
// nested stacks would otherwise multiply. Styles (the font a text is measured
// in) are inherited as the views nest.
//
// What it does not support: baselines and alignment guides, layout priority,
// fixedSize, geometry readers, overlays, safe-area opt-outs other than the
// scroll views' reach under the home indicator, right-to-left layout, and
// lazy stacks (every child is laid out). Texts and pictures are measured
// through interfaces (TextMeasurer.h); this library reads no fonts or files.
#include "Layer.h"
#include "Layout.h"
#include "Style.h"

#include <SwiftUI/Stack.h>

#include <unordered_map>
#include <vector>

namespace Layout {

class LayoutRules;

// What a child knows of its parent while being laid out: a Spacer grows along
// the axis of the stack it stands in.
struct Context {
    std::optional<SwiftUI::StackContent::Axis> stackAxis;
    bool operator==(const Context&) const = default;
};

class LayoutEngine {
  public:
    LayoutEngine(const LayoutInput& input, LayoutResult& result);

    void run(const SwiftUI::GraphNode& root);

    // The size of a layer for a proposal.
    Size size(Layer layer, ProposedSize proposal, Context context = {});
    // Places a layer at `origin`, sized for `proposal` as `size` answered.
    void place(Layer layer, Point origin, ProposedSize proposal, Context context = {});

    // The same for the view with all its modifiers.
    Size size(const SwiftUI::GraphNode& node, ProposedSize proposal, Context context = {}) {
        return size(Layer::outermost(node), proposal, context);
    }
    void place(const SwiftUI::GraphNode& node, Point origin, ProposedSize proposal, Context context = {}) {
        place(Layer::outermost(node), origin, proposal, context);
    }

    // The content children that take part in layout: on screen and not empty.
    static std::vector<const SwiftUI::GraphNode*> contentChildren(const SwiftUI::GraphNode& node);
    // The views a modifier's layer carries (backgrounds, toolbar items).
    static std::vector<const SwiftUI::GraphNode*> carriedBy(Layer modifierLayer);

    const Style& style(const SwiftUI::GraphNode& node) { return styles_.inside(node); }
    const LayoutInput& input() const { return input_; }
    LayoutResult& result() { return result_; }
    Size measureText(std::string_view text, const TextStyle& style, std::optional<double> width);

  private:
    struct Key {
        Layer layer;
        double width, height; // -1: none
        int axis;             // -1: not in a stack
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    Size sizeByRule(Layer layer, ProposedSize proposal, Context context);
    void placeByRule(Layer layer, Rect frame, ProposedSize proposal, Context context);

    const LayoutInput& input_;
    LayoutResult& result_;
    const LayoutRules& rules_;
    StyleResolver styles_;
    std::unordered_map<Key, Size, KeyHash> sizes_;
};

} // namespace Layout
