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

// Padding offers the child the proposal less the insets and reports the
// child's size plus the insets.
Size paddingSize(LayoutEngine& e, Layer layer, ProposedSize p, Context c) {
    const auto& m = layer.modifierAs<PaddingModifier>();
    Size s = e.size(layer.inner(), inner(m, p), c);
    EdgeInsets i = insets(m);
    return {s.width + i.leading + i.trailing, s.height + i.top + i.bottom};
}

void paddingPlace(LayoutEngine& e, Layer layer, Rect frame, ProposedSize p, Context c) {
    const auto& m = layer.modifierAs<PaddingModifier>();
    EdgeInsets i = insets(m);
    e.place(layer.inner(), {frame.x + i.leading, frame.y + i.top}, inner(m, p), c);
}

// A frame offers exactly its given lengths and reports them; a dimension it
// does not give passes the proposal down and the child's choice up.
ProposedSize frameOffer(const FrameModifier& m, ProposedSize p) {
    return {m.width ? m.width : p.width, m.height ? m.height : p.height};
}

Size frameSize(LayoutEngine& e, Layer layer, ProposedSize p, Context c) {
    const auto& m = layer.modifierAs<FrameModifier>();
    Size s = e.size(layer.inner(), frameOffer(m, p), c);
    return {m.width.value_or(s.width), m.height.value_or(s.height)};
}

void framePlace(LayoutEngine& e, Layer layer, Rect frame, ProposedSize p, Context c) {
    const auto& m = layer.modifierAs<FrameModifier>();
    ProposedSize offer = frameOffer(m, p);
    Size s = e.size(layer.inner(), offer, c);
    e.place(layer.inner(), aligned(frame, s, m.alignment), offer, c);
}

// The largest rectangle of the ratio inside the proposal (fit) or the
// smallest around it (fill). With no ratio given, the ratio is the child's
// own ideal size's; a dimension not proposed follows from the other.
ProposedSize aspectRatioOffer(LayoutEngine& e, Layer layer, ProposedSize p, Context c) {
    const auto& m = layer.modifierAs<AspectRatioModifier>();
    Size ideal = e.size(layer.inner(), ProposedSize::ideal(), c);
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

Size aspectRatioSize(LayoutEngine& e, Layer layer, ProposedSize p, Context c) {
    return e.size(layer.inner(), aspectRatioOffer(e, layer, p, c), c);
}

void aspectRatioPlace(LayoutEngine& e, Layer layer, Rect frame, ProposedSize p, Context c) {
    e.place(layer.inner(), frame.origin(), aspectRatioOffer(e, layer, p, c), c);
}

// A background is as big as the view it stands behind; what it shows is
// offered that size.
void backgroundPlace(LayoutEngine& e, Layer layer, Rect frame, ProposedSize p, Context c) {
    e.place(layer.inner(), frame.origin(), p, c);
    const auto& m = layer.modifierAs<BackgroundModifier>();
    ProposedSize offer = ProposedSize::exactly(frame.size());
    for (auto* view : LayoutEngine::carriedBy(layer)) {
        Size s = e.size(*view, offer);
        e.place(*view, aligned(frame, s, m.alignment), offer);
    }
}

} // namespace

// The other modifiers (font, colour, toolbar, ...) leave size and place alone.
void addModifierRules(LayoutRules& rules) {
    rules.addModifier<PaddingModifier>({paddingSize, paddingPlace});
    rules.addModifier<FrameModifier>({frameSize, framePlace});
    rules.addModifier<AspectRatioModifier>({aspectRatioSize, aspectRatioPlace});
    rules.addModifier<BackgroundModifier>({nullptr, backgroundPlace});
}

} // namespace Layout
