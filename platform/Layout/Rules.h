#pragma once
// One rule per view type and per modifier: how it sizes itself for a proposal
// (…Size) and where it puts what it holds (…Place). A place rule gets the frame
// its size rule chose and the proposal it was chosen for.
#include "LayoutEngine.h"
#include "Metrics.h"

#include <SwiftUI/Modifiers.h>

namespace Layout {

using SwiftUI::GraphNode;

struct StackArrangement {
    SwiftUI::StackContent::Axis axis = SwiftUI::StackContent::Axis::vertical;
    SwiftUI::HorizontalAlignment horizontal = SwiftUI::HorizontalAlignment::center; // across a vertical stack
    SwiftUI::VerticalAlignment vertical = SwiftUI::VerticalAlignment::center;       // across a horizontal one
    double spacing = 8;
};
using Children = std::vector<const GraphNode*>;

// Views.
Size stackSize(LayoutEngine& e, const Children& children, const StackArrangement& arrangement,
               ProposedSize p);
void stackPlace(LayoutEngine& e, const Children& children, const StackArrangement& arrangement, Rect frame,
                ProposedSize p);
Size spacerSize(const GraphNode& node, ProposedSize p, Context c);
Size textSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
Size imageSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
Size flexibleSize(ProposedSize p); // shapes, players: whatever is proposed
void videoPlayerPlace(LayoutEngine& e, const GraphNode& node, Rect frame);
Size labelSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
void labelPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize p);
Size scrollSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
void scrollPlace(LayoutEngine& e, const GraphNode& node, Rect frame);
Size listSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
void listPlace(LayoutEngine& e, const GraphNode& node, Rect frame);
Size navigationSize(LayoutEngine& e, const GraphNode& node, ProposedSize p);
void navigationPlace(LayoutEngine& e, const GraphNode& node, Rect frame);

// Modifiers: `level` is the modifier's level (the modifier at index level - 1).
Size paddingSize(LayoutEngine& e, const GraphNode& node, std::size_t level, const SwiftUI::PaddingModifier& m,
                 ProposedSize p, Context c);
void paddingPlace(LayoutEngine& e, const GraphNode& node, std::size_t level,
                  const SwiftUI::PaddingModifier& m, Rect frame, ProposedSize p, Context c);
Size frameSize(LayoutEngine& e, const GraphNode& node, std::size_t level, const SwiftUI::FrameModifier& m,
               ProposedSize p, Context c);
void framePlace(LayoutEngine& e, const GraphNode& node, std::size_t level, const SwiftUI::FrameModifier& m,
                Rect frame, ProposedSize p, Context c);
ProposedSize aspectRatioProposal(LayoutEngine& e, const GraphNode& node, std::size_t level,
                                 const SwiftUI::AspectRatioModifier& m, ProposedSize p, Context c);
void backgroundPlace(LayoutEngine& e, const GraphNode& node, std::size_t level,
                     const SwiftUI::BackgroundModifier& m, Rect frame);

// Where a child of `size` goes inside `frame` by an alignment.
Point aligned(Rect frame, Size size, SwiftUI::Alignment alignment);

} // namespace Layout
