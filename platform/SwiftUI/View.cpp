/*
 * Implements the View value. Every View shares one immutable Node, so copying a view copies only a
 * pointer. Applying a modifier copies the node and appends the modifier, which leaves the original
 * view unchanged. Composite views are labelled by a shortened demangled type name.
 */
#include "View.h"

#include <cxxabi.h>

#include <cstdlib>

namespace SwiftUI {

std::vector<View> ViewContent::children(const View& self, GraphNode&) const {
    return self.children();
}
std::vector<View> ViewModifier::views() const {
    return {};
}

// A failed demangle falls back to the raw name. Template arguments are cut before the last "::" is
// searched, so a "::" inside them is never used: "SwiftUI::Row<App::Item>" becomes "SwiftUI::Row"
// and then "Row".
std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // The dump names a view by its own type, without namespaces or template arguments.
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

View::View() : View("EmptyView", nullptr) {}

View::View(std::string type, std::shared_ptr<const ViewContent> content, std::vector<View> children)
    : node_(
          std::make_shared<const Node>(Node{std::move(type), std::move(content), std::move(children), {}})) {}

const std::string& View::type() const {
    return node_->type;
}
const ViewContent* View::content() const {
    return node_->content.get();
}
const std::vector<View>& View::children() const {
    return node_->children;
}
const std::vector<std::shared_ptr<const ViewModifier>>& View::modifiers() const {
    return node_->modifiers;
}
// Only the type name is tested, so any view whose type is "EmptyView" counts as empty.
bool View::isEmpty() const {
    return node_->type == "EmptyView";
}

// The copy keeps the earlier modifiers in front, so modifiers stay in the order they were applied.
View View::modifier(std::shared_ptr<const ViewModifier> modifier) const {
    auto copy = std::make_shared<Node>(*node_);
    copy->modifiers.push_back(std::move(modifier));
    return View(std::shared_ptr<const Node>(std::move(copy)));
}

} // namespace SwiftUI
