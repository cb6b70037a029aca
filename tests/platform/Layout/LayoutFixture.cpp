/*
 * Builds a view graph from a view tree and lays it out in one of two ways: with a proposal, a
 * LayoutEngine sizes the root and places it at the origin, and with a screen, layOut offers the
 * safe area as the host does. relayout updates the graph first, so node changes made between
 * calls, such as scroll offsets or pushed pages, show in the next result. Nodes are found by paths
 * of child indices, frames by an optional "@n" level.
 */
#include "LayoutFixture.h"

#include <stdexcept>
#include <string>

using namespace Layout;

LaidOut::LaidOut(SwiftUI::View root, ProposedSize proposal)
    : graph_(std::move(root), {}), proposal_(proposal) {
    graph_.update();
    relayout();
}

LaidOut::LaidOut(SwiftUI::View root, Size screen, EdgeInsets safeArea)
    : graph_(std::move(root), {}), screen_(screen), safeArea_(safeArea) {
    graph_.update();
    relayout();
}

void LaidOut::relayout() {
    graph_.update();
    LayoutInput input{.bounds = {0, 0, screen_.width, screen_.height},
                      .safeArea = safeArea_,
                      .navigationBarHeight = 44,
                      .text = &text_,
                      .images = &images_};
    if (!proposal_) {
        result_ = layOut(*graph_.root(), input);
        rootSize_ = result_.frame(*graph_.root())->size();
        return;
    }
    // A fresh result, so no frame from an earlier layout is left for frame() to find.
    result_ = LayoutResult();
    LayoutEngine engine(input, result_);
    rootSize_ = engine.size(*graph_.root(), *proposal_);
    engine.place(*graph_.root(), {0, 0}, *proposal_);
}

SwiftUI::GraphNode& LaidOut::node(std::string_view path) {
    SwiftUI::GraphNode* n = graph_.root();
    while (!path.empty()) {
        auto dot = path.find('.');
        // A segment that is not a number makes stoul throw std::invalid_argument.
        std::size_t index = std::stoul(std::string(path.substr(0, dot)));
        if (index >= n->children().size()) throw std::out_of_range("no node at this path");
        n = n->children()[index].get();
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return *n;
}

Rect LaidOut::frame(std::string_view pathAndLevel) {
    auto at = pathAndLevel.find('@');
    auto& n = node(pathAndLevel.substr(0, at));
    // Either lookup gives null for a node that was not laid out, such as the page under a pushed
    // one, and that becomes out_of_range below.
    const Rect* r =
        at == std::string_view::npos
            ? result_.frame(n)
            : result_.frame(Layout::Layer{&n, std::stoul(std::string(pathAndLevel.substr(at + 1)))});
    if (!r) throw std::out_of_range("node was not laid out");
    return *r;
}
