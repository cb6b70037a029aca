/*
 * Renders the graph as JSON through dump and as indented text through show. Both leave out hidden
 * nodes and empty views, and both split a node's children by slot. Content children are listed as
 * the node's children, while carried views appear under the modifier at their index. An optional
 * decorator adds fields to each node's JSON.
 */
#include "ViewGraph.h"

#include <sstream>

namespace SwiftUI {
namespace {

bool shown(const GraphNode& n) {
    return !n.hidden() && !n.view().isEmpty();
}

nlohmann::json dumpNode(const GraphNode& node, const ViewGraph::DumpDecorator& decorate) {
    nlohmann::json out;
    out["type"] = node.view().type();
    // Text nodes show the text resolved during rebuild rather than their key.
    if (node.view().type() == "Text") out["text"] = node.text();
    if (auto* content = node.view().content()) content->dump(out);
    nlohmann::json modifiers = nlohmann::json::array();
    const auto& list = node.view().modifiers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        nlohmann::json m = {{"name", list[i]->name()}};
        // A modifier's arguments are merged next to its name. "content" is added only when some
        // carried view is shown.
        m.update(list[i]->arguments());
        nlohmann::json carried = nlohmann::json::array();
        for (auto& child : node.children())
            if (child->slot().isCarriedBy(i) && shown(*child)) carried.push_back(dumpNode(*child, decorate));
        if (!carried.empty()) m["content"] = carried;
        modifiers.push_back(m);
    }
    out["modifiers"] = modifiers;
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : node.children())
        if (child->slot().isContent() && shown(*child)) children.push_back(dumpNode(*child, decorate));
    out["children"] = children;
    // The decorator runs last, so it sees the finished object and may overwrite fields.
    if (decorate) decorate(node, out);
    return out;
}

void showNode(const GraphNode& node, int indent, std::ostringstream& out) {
    // Each level indents by two spaces.
    auto pad = [](int level) { return std::string(static_cast<std::size_t>(level) * 2, ' '); };
    out << pad(indent) << node.view().type();
    if (node.view().type() == "Text") out << " \"" << node.text() << "\"";
    if (auto* content = node.view().content()) {
        nlohmann::json fields;
        content->dump(fields);
        // Only the systemName and asset string fields of the content's dump appear on the line.
        for (const char* name : {"systemName", "asset"})
            if (fields.contains(name) && fields[name].is_string())
                out << " " << fields[name].get<std::string>();
    }
    out << "\n";
    for (auto& child : node.children())
        if (child->slot().isContent() && shown(*child)) showNode(*child, indent + 1, out);
    // What modifiers carry (a background, toolbar items) comes after the view's own content.
    const auto& list = node.view().modifiers();
    // A modifier's "name:" header is written once, at indent + 1, and only if at least one of its
    // carried views is shown; those views go at indent + 2.
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool any = false;
        for (auto& child : node.children())
            if (child->slot().isCarriedBy(i) && shown(*child)) {
                if (!any) out << pad(indent + 1) << list[i]->name() << ":\n";
                any = true;
                showNode(*child, indent + 2, out);
            }
    }
}

} // namespace

nlohmann::json ViewGraph::dump(const DumpDecorator& decorate) const {
    // Before the first update there is no root, so the dump is JSON null.
    return root_ ? dumpNode(*root_, decorate) : nlohmann::json(nullptr);
}

std::string ViewGraph::show() const {
    std::ostringstream out;
    if (root_) showNode(*root_, 0, out);
    return out.str();
}

} // namespace SwiftUI
