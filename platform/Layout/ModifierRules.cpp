#include "Rules.h"

#include <algorithm>

namespace Layout {

using namespace SwiftUI;

namespace {

EdgeInsets insets(const PaddingModifier& m) {
    double n = m.resolvedLength();
    return {m.edges & Edge::top ? n : 0, m.edges & Edge::leading ? n : 0, m.edges & Edge::bottom ? n : 0,
            m.edges & Edge::trailing ? n : 0};
}

std::optional<double> shrink(std::optional<double> offer, double by) {
    if (!offer) return std::nullopt;
    return std::max(0.0, *offer - by);
}

ProposedSize inner(const PaddingModifier& m, ProposedSize p) {
    EdgeInsets e = insets(m);
    return {shrink(p.width, e.leading + e.trailing), shrink(p.height, e.top + e.bottom)};
}

bool bounded(std::optional<double> v) {
    return v && std::isfinite(*v);
}

} // namespace

// Padding offers the child the proposal less the insets and reports the
// child's size plus the insets.
Size paddingSize(LayoutEngine& e, const GraphNode& node, std::size_t level, const PaddingModifier& m,
                 ProposedSize p, Context c) {
    Size s = e.size(node, level - 1, inner(m, p), c);
    EdgeInsets i = insets(m);
    return {s.width + i.leading + i.trailing, s.height + i.top + i.bottom};
}

void paddingPlace(LayoutEngine& e, const GraphNode& node, std::size_t level, const PaddingModifier& m,
                  Rect frame, ProposedSize p, Context c) {
    EdgeInsets i = insets(m);
    e.place(node, level - 1, {frame.x + i.leading, frame.y + i.top}, inner(m, p), c);
}

// A frame offers exactly its given lengths and reports them; a dimension it
// does not give passes the proposal down and the child's choice up.
Size frameSize(LayoutEngine& e, const GraphNode& node, std::size_t level, const FrameModifier& m,
               ProposedSize p, Context c) {
    Size s = e.size(node, level - 1, {m.width ? m.width : p.width, m.height ? m.height : p.height}, c);
    return {m.width.value_or(s.width), m.height.value_or(s.height)};
}

void framePlace(LayoutEngine& e, const GraphNode& node, std::size_t level, const FrameModifier& m, Rect frame,
                ProposedSize p, Context c) {
    ProposedSize offer{m.width ? m.width : p.width, m.height ? m.height : p.height};
    Size s = e.size(node, level - 1, offer, c);
    e.place(node, level - 1, aligned(frame, s, m.alignment), offer, c);
}

// The largest rectangle of the ratio inside the proposal (fit) or the
// smallest around it (fill). With no ratio given, the ratio is the child's
// own ideal size's; a dimension not proposed follows from the other.
ProposedSize aspectRatioProposal(LayoutEngine& e, const GraphNode& node, std::size_t level,
                                 const AspectRatioModifier& m, ProposedSize p, Context c) {
    Size ideal = e.size(node, level - 1, ProposedSize::ideal(), c);
    double ratio = m.ratio.value_or(ideal.height > 0 ? ideal.width / ideal.height : 1);
    if (!(ratio > 0) || !std::isfinite(ratio)) return p;
    bool w = bounded(p.width), h = bounded(p.height);
    if (w && h) {
        bool wider = *p.width / *p.height > ratio;
        bool byHeight = m.mode == ContentMode::fit ? wider : !wider;
        if (byHeight) return {*p.height * ratio, *p.height};
        return {*p.width, *p.width / ratio};
    }
    if (w) return {*p.width, *p.width / ratio};
    if (h) return {*p.height * ratio, *p.height};
    if (p.width || p.height) return {infinity, infinity};
    return {ideal.width, ideal.width / ratio};
}

// What a background shows is offered the size of the view it stands behind.
void backgroundPlace(LayoutEngine& e, const GraphNode& node, std::size_t level, const BackgroundModifier& m,
                     Rect frame) {
    ProposedSize offer = ProposedSize::exactly(frame.size());
    for (auto* view : LayoutEngine::carriedBy(node, level - 1)) {
        Size s = e.size(*view, offer);
        e.place(*view, aligned(frame, s, m.alignment), offer);
    }
}

} // namespace Layout
