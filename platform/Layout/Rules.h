#pragma once
// Helpers the framework's rule files share. Each view's and each modifier's
// rule lives in its file and is added to the table there (LayoutRules.cpp
// lists the files); a size rule answers for a proposal, a place rule gets the
// frame its size rule chose and the proposal it was chosen for.
#include "LayoutRules.h"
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

// Children laid out one after another along an axis, as a stack does.
Size stackSize(LayoutEngine& e, const Children& children, const StackArrangement& arrangement,
               ProposedSize p);
void stackPlace(LayoutEngine& e, const Children& children, const StackArrangement& arrangement, Rect frame,
                ProposedSize p);

} // namespace Layout
