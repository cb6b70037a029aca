/*
 * Sizes and places stacks and spacers. plan works out every child's proposal and size; stackSize
 * reports its total, and stackPlace calls plan again with the same proposal and walks a cursor
 * along the axis. The along/across helpers let one code path serve both axes by swapping width and
 * height. Children are measured and placed with a Context carrying the stack axis, which is what
 * lets a spacer grow only along it. aligned positions a size inside a frame and is also used by
 * other rule files, such as the navigation rules.
 */
#include "Rules.h"

#include <SwiftUI/Spacer.h>

#include <algorithm>
#include <numeric>

namespace Layout {

using namespace SwiftUI;
using Axis = StackContent::Axis;

namespace {

double along(Size s, Axis a) {
    return a == Axis::vertical ? s.height : s.width;
}
double across(Size s, Axis a) {
    return a == Axis::vertical ? s.width : s.height;
}
std::optional<double> along(ProposedSize p, Axis a) {
    return a == Axis::vertical ? p.height : p.width;
}
std::optional<double> across(ProposedSize p, Axis a) {
    return a == Axis::vertical ? p.width : p.height;
}
// ProposedSize is width then height, so on a vertical axis the along value becomes the height.
ProposedSize make(std::optional<double> alongAxis, std::optional<double> acrossAxis, Axis a) {
    return a == Axis::vertical ? ProposedSize{acrossAxis, alongAxis} : ProposedSize{alongAxis, acrossAxis};
}

struct Plan {
    std::vector<ProposedSize> proposals;
    std::vector<Size> sizes;
    Size total;
};

// Along the axis the children share what the spacings leave. The least
// flexible (size at an infinite offer minus size at a zero offer) is offered
// its share first; what it does not take goes to the more flexible ones.
// Across the axis every child is offered the whole proposal.
Plan plan(LayoutEngine& e, const Children& children, const StackArrangement& arrangement, ProposedSize p) {
    Axis a = arrangement.axis;
    Context context{a};
    std::size_t n = children.size();
    Plan out{std::vector<ProposedSize>(n), std::vector<Size>(n), {}};
    // One gap between each pair, e.g. three children at spacing 8 take 16; zero or one child takes
    // none.
    double spacing = n > 1 ? arrangement.spacing * static_cast<double>(n - 1) : 0;
    auto offer = along(p, a);
    auto cross = across(p, a);
    // With no offer along the axis, or an infinite one, there is nothing to share: every child
    // gets the same unchanged offer.
    if (!offer || std::isinf(*offer)) {
        for (std::size_t i = 0; i < n; ++i)
            out.proposals[i] = make(offer, cross, a);
    } else {
        std::vector<double> flexibility(n);
        for (std::size_t i = 0; i < n; ++i) {
            double least = along(e.size(*children[i], make(0.0, cross, a), context), a);
            double most = along(e.size(*children[i], make(infinity, cross, a), context), a);
            // When the difference is not a number, e.g. both measurements infinite, the child
            // counts as infinitely flexible and is offered last.
            flexibility[i] = std::isnan(most - least) ? infinity : most - least;
        }
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps equally flexible children in their source order.
        std::stable_sort(order.begin(), order.end(),
                         [&](auto x, auto y) { return flexibility[x] < flexibility[y]; });
        double remaining = *offer - spacing;
        std::size_t left = n;
        for (auto i : order) {
            // Each child gets an equal part of what is left among those not yet offered, e.g.
            // offer 300, spacing 16, three children: the first is offered 284/3 ≈ 94.7; if it
            // takes 50, the next is offered 234/2 = 117. Clamped at zero when earlier children
            // took more than there was.
            double share = std::max(0.0, remaining / static_cast<double>(left--));
            out.proposals[i] = make(share, cross, a);
            remaining -= along(e.size(*children[i], out.proposals[i], context), a);
        }
    }
    // The length starts at the total spacing so the gaps are part of the stack's size.
    double length = spacing, thickness = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out.sizes[i] = e.size(*children[i], out.proposals[i], context);
        length += along(out.sizes[i], a);
        thickness = std::max(thickness, across(out.sizes[i], a));
    }
    // The stack is as thick as its thickest child and as long as its children plus gaps.
    out.total = a == Axis::vertical ? Size{thickness, length} : Size{length, thickness};
    return out;
}

} // namespace

Size stackSize(LayoutEngine& e, const Children& children, const StackArrangement& arrangement,
               ProposedSize p) {
    return plan(e, children, arrangement, p).total;
}

void stackPlace(LayoutEngine& e, const Children& children, const StackArrangement& arrangement, Rect frame,
                ProposedSize p) {
    // The plan is recomputed from the same proposal, so the sizes placed match what the size rule
    // reported.
    Plan laid = plan(e, children, arrangement, p);
    Axis a = arrangement.axis;
    double cursor = a == Axis::vertical ? frame.y : frame.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Size s = laid.sizes[i];
        Point origin;
        if (a == Axis::vertical) {
            // Only the x of the aligned point is used; y comes from the cursor, so the vertical
            // part of this alignment has no effect.
            Alignment alignment{arrangement.horizontal, VerticalAlignment::top};
            origin = {aligned(frame, s, alignment).x, cursor};
        } else {
            Alignment alignment{HorizontalAlignment::leading, arrangement.vertical};
            origin = {cursor, aligned(frame, s, alignment).y};
        }
        // Each child is placed with the proposal it was sized with, and with the stack's axis so
        // spacers know which way to grow.
        e.place(*children[i], origin, laid.proposals[i], Context{a});
        // E.g. vertical, cursor at 0, child 40 high, spacing 8: the next child starts at 48.
        cursor += along(s, a) + arrangement.spacing;
    }
}

namespace {

StackArrangement arrangement(const GraphNode& node) {
    auto* stack = node.view().contentAs<StackContent>();
    // A stack without its own spacing uses Metrics::stackSpacing, not the arrangement's default of
    // 8.
    return {stack->axis, stack->horizontalAlignment, stack->verticalAlignment,
            stack->spacing.value_or(Metrics::stackSpacing)};
}

Size stackViewSize(LayoutEngine& e, const GraphNode& node, ProposedSize p, Context) {
    return stackSize(e, LayoutEngine::contentChildren(node), arrangement(node), p);
}

void stackViewPlace(LayoutEngine& e, const GraphNode& node, Rect frame, ProposedSize p, Context) {
    stackPlace(e, LayoutEngine::contentChildren(node), arrangement(node), frame, p);
}

// Along its stack's axis a spacer takes what it is offered, at least its
// minimum length; across it, nothing. Outside a stack it takes both ways.
Size spacerSize(LayoutEngine&, const GraphNode& node, ProposedSize p, Context c) {
    auto* spacer = node.view().contentAs<SpacerContent>();
    double least = spacer && spacer->minLength ? *spacer->minLength : Metrics::spacerMinLength;
    // Takes the offer but never less than the minimum; a missing offer gives the minimum, e.g.
    // least 8: offer 3 gives 8, offer 100 gives 100.
    auto grow = [&](std::optional<double> offer) { return std::max(least, offer.value_or(least)); };
    if (!c.stackAxis) return {grow(p.width), grow(p.height)};
    if (*c.stackAxis == Axis::vertical) return {0, grow(p.height)};
    return {grow(p.width), 0};
}

} // namespace

void addStackRules(LayoutRules& rules) {
    rules.addContent<StackContent>({stackViewSize, stackViewPlace});
    // Spacers get only a size rule.
    rules.addContent<SpacerContent>({spacerSize});
}

// When the size exceeds the frame the offsets go negative, e.g. frame width 100, size 120 centred:
// x is frame.x − 10.
Point aligned(Rect frame, Size size, Alignment alignment) {
    double x = frame.x, y = frame.y;
    switch (alignment.horizontal) {
    case HorizontalAlignment::leading:
        break;
    case HorizontalAlignment::center:
        x += (frame.width - size.width) / 2;
        break;
    case HorizontalAlignment::trailing:
        x += frame.width - size.width;
        break;
    }
    switch (alignment.vertical) {
    case VerticalAlignment::top:
        break;
    case VerticalAlignment::center:
        y += (frame.height - size.height) / 2;
        break;
    case VerticalAlignment::bottom:
        y += frame.height - size.height;
        break;
    }
    return {x, y};
}

} // namespace Layout
