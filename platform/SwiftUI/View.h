#pragma once
// View values: cheap, immutable descriptions that the view graph evaluates.
// A View is type-erased: a primitive (Text, VStack, ...) or a view of the
// app's own (anything with `View body() const`), plus the modifiers applied
// to it, kept in the order applied (the first is innermost).
#include "Alignment.h"
#include "Color.h"
#include "Edge.h"
#include "Font.h"
#include "LocalizedStringKey.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace SwiftUI {

class View;
class GraphNode;
class ViewGraph;
struct ButtonStyle;
struct ToolbarItem;
enum class NavigationBarTitleDisplayMode { automatic, inline_, large };
enum class ContentMode { fit, fill };
enum class ResizingMode { stretch, tile };
struct StackNavigationViewStyle {};

// What a primitive view carries, and how the graph treats it.
struct ViewContent {
    virtual ~ViewContent() = default;
    // Extra fields of the dump ("systemName", "asset", ...).
    virtual void dump(nlohmann::json& /*out*/) const {}
    // The children the graph keeps for this view; by default the view's own.
    virtual std::vector<View> children(const View& self, GraphNode& node) const;
    // Whether a child (by index) is hidden, e.g. a page under a pushed one.
    virtual bool isChildHidden(const GraphNode& /*node*/, std::size_t /*index*/) const { return false; }
    // Controls react to a tap; the graph asks the innermost control under the touch.
    virtual bool isControl() const { return false; }
    virtual void activate(GraphNode& /*node*/) const {}
};

// A modifier applied to a view. Views a modifier carries (a background, toolbar
// items) are kept as graph children of the modified view.
struct ViewModifier {
    virtual ~ViewModifier() = default;
    virtual std::string name() const = 0;
    virtual nlohmann::json arguments() const { return nlohmann::json::object(); }
    virtual std::vector<View> views() const;
};

// A view of the app's own: its body is evaluated by the graph.
struct CompositeContent : ViewContent {
    std::shared_ptr<const void> value;
    const void* base = nullptr; // where the value lives, to place its state properties
    std::size_t size = 0;
    std::function<View()> body;
};

std::string demangledTypeName(const std::type_info& type);

// A view of the app's own: a value with `View body() const`.
template <class T>
concept CustomView = !std::is_base_of_v<View, T> && requires(const T& v) {
    v.body();
};

class View {
  public:
    View(); // EmptyView
    View(std::nullopt_t) : View() {}
    template <class O>
    requires std::is_same_v<O, std::optional<View>> View(const O& view) : View(view ? *view : View()) {}
    View(std::string type, std::shared_ptr<const ViewContent> content, std::vector<View> children = {});

    template <CustomView T> View(const T& value) : View(makeComposite(value)) {}

    const std::string& type() const;
    const ViewContent* content() const;
    template <class C> const C* contentAs() const { return dynamic_cast<const C*>(content()); }
    const std::vector<View>& children() const;
    const std::vector<std::shared_ptr<const ViewModifier>>& modifiers() const;
    bool isEmpty() const;
    template <class M> const M* modifier() const {
        for (auto& m : modifiers())
            if (auto* typed = dynamic_cast<const M*>(m.get())) return typed;
        return nullptr;
    }

    View modifier(std::shared_ptr<const ViewModifier> modifier) const;

    // Modifiers, in the call-site style `Text("Done").font(Font::headline).padding(Edge::bottom)`.
    View padding() const;
    View padding(double length) const;
    View padding(Edge::Set edges) const;
    View padding(Edge::Set edges, std::optional<double> length) const;
    View font(Font font) const;
    View italic() const;
    View foregroundColor(Color color) const;
    View fill(Color color) const;
    View frame(std::optional<double> width, std::optional<double> height,
               Alignment alignment = Alignment::center) const;
    View resizable() const;
    View aspectRatio(std::optional<double> ratio, ContentMode mode) const;
    View background(View content, Alignment alignment = Alignment::center) const;
    View onAppear(std::function<void()> action) const;
    View buttonStyle(std::shared_ptr<const ButtonStyle> style) const;
    template <class S>
    requires(!std::is_same_v<S, std::shared_ptr<const ButtonStyle>>) View buttonStyle(const S& style)
    const { return buttonStyle(std::shared_ptr<const ButtonStyle>(std::make_shared<S>(style))); }
    View navigationTitle(LocalizedStringKey title) const;
    View navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode mode) const;
    View navigationViewStyle(StackNavigationViewStyle style) const;
    View toolbar(std::vector<ToolbarItem> items) const;

  private:
    struct Node;
    explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    template <class T> static View makeComposite(const T& value) {
        auto stored = std::make_shared<const T>(value);
        auto content = std::make_shared<CompositeContent>();
        content->base = stored.get();
        content->size = sizeof(T);
        content->body = [stored] { return View(stored->body()); };
        content->value = std::move(stored);
        return View(demangledTypeName(typeid(T)), std::move(content));
    }
    std::shared_ptr<const Node> node_;
};

struct View::Node {
    std::string type;
    std::shared_ptr<const ViewContent> content;
    std::vector<View> children;
    std::vector<std::shared_ptr<const ViewModifier>> modifiers;
};

using ViewList = std::vector<View>;

} // namespace SwiftUI
