#pragma once
// One layout pass: the protocol of Layout.h, with a cache of the sizes asked
// for during the pass (a stack asks each child up to three times, at nested
// depth that would multiply) and the styles the views inherit.
#include "Layout.h"
#include "Style.h"

#include <SwiftUI/Stack.h>

#include <unordered_map>
#include <vector>

namespace Layout {

// What a child knows of its parent while being laid out: a Spacer grows along
// the axis of the stack it stands in.
struct Context {
    std::optional<SwiftUI::StackContent::Axis> stackAxis;
    bool operator==(const Context&) const = default;
};

class LayoutEngine {
  public:
    LayoutEngine(const LayoutInput& input, LayoutResult& result) : input_(input), result_(result) {}

    void run(const SwiftUI::GraphNode& root);

    // The size of a node inside its first `level` modifiers, for a proposal.
    Size size(const SwiftUI::GraphNode& node, std::size_t level, ProposedSize proposal, Context context = {});
    // Places a node's level at `origin`, sized for `proposal` as `size` answered.
    void place(const SwiftUI::GraphNode& node, std::size_t level, Point origin, ProposedSize proposal,
               Context context = {});

    // The same at the outermost level: the view with all its modifiers.
    Size size(const SwiftUI::GraphNode& node, ProposedSize proposal, Context context = {}) {
        return size(node, outermost(node), proposal, context);
    }
    void place(const SwiftUI::GraphNode& node, Point origin, ProposedSize proposal, Context context = {}) {
        place(node, outermost(node), origin, proposal, context);
    }

    static std::size_t outermost(const SwiftUI::GraphNode& node) { return node.view().modifiers().size(); }
    // The content children that take part in layout: on screen and not empty.
    static std::vector<const SwiftUI::GraphNode*> contentChildren(const SwiftUI::GraphNode& node);
    // The views modifier `index` carries (backgrounds, toolbar items).
    static std::vector<const SwiftUI::GraphNode*> carriedBy(const SwiftUI::GraphNode& node,
                                                            std::size_t index);

    const Style& style(const SwiftUI::GraphNode& node) { return styles_.inside(node); }
    const LayoutInput& input() const { return input_; }
    LayoutResult& result() { return result_; }
    Size measureText(std::string_view text, const TextStyle& style, std::optional<double> width);

  private:
    struct Key {
        const SwiftUI::GraphNode* node;
        std::size_t level;
        double width, height; // -1: none
        int axis;             // -1: not in a stack
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    Size contentSize(const SwiftUI::GraphNode& node, ProposedSize proposal, Context context);
    Size modifierSize(const SwiftUI::GraphNode& node, std::size_t level, ProposedSize proposal,
                      Context context);
    void placeContent(const SwiftUI::GraphNode& node, Rect frame, ProposedSize proposal, Context context);
    void placeModifier(const SwiftUI::GraphNode& node, std::size_t level, Rect frame, ProposedSize proposal,
                       Context context);

    const LayoutInput& input_;
    LayoutResult& result_;
    StyleResolver styles_;
    std::unordered_map<Key, Size, KeyHash> sizes_;
};

} // namespace Layout
