/*
 * Implements the View modifier methods and each modifier's dump arguments. Each method creates a
 * fresh modifier of its type, fills its fields through a lambda and returns view.modifier with it.
 * arguments() turns the stored fields into JSON, writing unset numbers as null. onAppearActions
 * collects the appear actions from a view's modifiers.
 */
#include "Modifiers.h"

namespace SwiftUI {
namespace {
nlohmann::json optionalNumber(std::optional<double> v) {
    // An unset value becomes JSON null, so it stays in the dump rather than being dropped.
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

// The fold runs each initializer on the new modifier in turn. With none given (italic, resizable),
// the modifier keeps its field defaults.
template <class M, class... Init> View apply(const View& view, Init&&... init) {
    auto m = std::make_shared<M>();
    (init(*m), ...);
    return view.modifier(std::move(m));
}
} // namespace

nlohmann::json PaddingModifier::arguments() const {
    return {{"edges", toString(edges)}, {"length", optionalNumber(length)}};
}
nlohmann::json FillModifier::arguments() const {
    return {{"color", color.name}, {"eoFill", eoFill}, {"antialiased", antialiased}};
}
nlohmann::json FrameModifier::arguments() const {
    return {{"width", optionalNumber(width)},
            {"height", optionalNumber(height)},
            {"alignment", toString(alignment)}};
}
nlohmann::json ResizableModifier::arguments() const {
    // Cap insets are always dumped as four zeros because the modifier stores none.
    return {{"capInsets", {0, 0, 0, 0}},
            {"resizingMode", mode == ResizingMode::stretch ? "stretch" : "tile"}};
}
nlohmann::json AspectRatioModifier::arguments() const {
    return {{"ratio", optionalNumber(ratio)}, {"contentMode", mode == ContentMode::fit ? "fit" : "fill"}};
}
nlohmann::json ButtonStyleModifier::arguments() const {
    // A null style dumps as an empty string.
    return {{"style", style ? style->name() : ""}};
}
nlohmann::json NavigationBarTitleDisplayModeModifier::arguments() const {
    // automatic breaks out to the final return, so any value not matched by a case also dumps as
    // "automatic".
    switch (mode) {
    case NavigationBarTitleDisplayMode::inline_:
        return {{"mode", "inline"}};
    case NavigationBarTitleDisplayMode::large:
        return {{"mode", "large"}};
    case NavigationBarTitleDisplayMode::automatic:
        break;
    }
    return {{"mode", "automatic"}};
}
nlohmann::json ToolbarModifier::arguments() const {
    nlohmann::json placements = nlohmann::json::array();
    // Gives one placement per item, in the order of items.
    for (auto& item : items)
        placements.push_back(toString(item.placement));
    return {{"placements", placements}};
}
std::vector<View> ToolbarModifier::views() const {
    // Returns the item contents in the same order as items. collectBar pairs the k-th child
    // carried by this modifier with items[k].
    std::vector<View> out;
    for (auto& item : items)
        out.push_back(item.content);
    return out;
}

std::string toString(ToolbarItemPlacement placement) {
    switch (placement) {
    case ToolbarItemPlacement::navigationBarLeading:
        return "navigationBarLeading";
    case ToolbarItemPlacement::navigationBarTrailing:
        return "navigationBarTrailing";
    case ToolbarItemPlacement::principal:
        return "principal";
    case ToolbarItemPlacement::automatic:
        break;
    }
    return "automatic";
}

std::vector<std::function<void()>> onAppearActions(const View& view) {
    std::vector<std::function<void()>> out;
    for (auto& m : view.modifiers())
        if (auto* appear = dynamic_cast<const OnAppearModifier*>(m.get())) out.push_back(appear->action);
    return out;
}

View View::padding() const {
    // All padding overloads funnel into the two-argument form. An unset length later resolves to
    // defaultPadding (16) through resolvedLength.
    return padding(Edge::all, std::nullopt);
}
View View::padding(double length) const {
    return padding(Edge::all, length);
}
View View::padding(Edge::Set edges) const {
    return padding(edges, std::nullopt);
}
View View::padding(Edge::Set edges, std::optional<double> length) const {
    // The comma operator assigns both fields in one expression.
    return apply<PaddingModifier>(*this, [&](auto& m) { m.edges = edges, m.length = length; });
}
View View::font(Font f) const {
    return apply<FontModifier>(*this, [&](auto& m) { m.font = f; });
}
View View::italic() const {
    return apply<ItalicModifier>(*this);
}
View View::foregroundColor(Color color) const {
    return apply<ForegroundColorModifier>(*this, [&](auto& m) { m.color = color; });
}
View View::fill(Color color) const {
    return apply<FillModifier>(*this, [&](auto& m) { m.color = color; });
}
View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    return apply<FrameModifier>(
        *this, [&](auto& m) { m.width = width, m.height = height, m.alignment = alignment; });
}
View View::resizable() const {
    return apply<ResizableModifier>(*this);
}
View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const {
    return apply<AspectRatioModifier>(*this, [&](auto& m) { m.ratio = ratio, m.mode = mode; });
}
View View::background(View content, Alignment alignment) const {
    // The background view is stored in the modifier and returned by views(), so it becomes a child
    // carried by this modifier.
    return apply<BackgroundModifier>(*this, [&](auto& m) { m.content = content, m.alignment = alignment; });
}
View View::onAppear(std::function<void()> action) const {
    return apply<OnAppearModifier>(*this, [&](auto& m) { m.action = action; });
}
View View::buttonStyle(std::shared_ptr<const ButtonStyle> style) const {
    return apply<ButtonStyleModifier>(*this, [&](auto& m) { m.style = style; });
}
View View::navigationTitle(LocalizedStringKey title) const {
    // Built directly rather than through apply, since apply needs a default constructor and this
    // modifier takes its title in its constructor.
    return modifier(std::make_shared<NavigationTitleModifier>(std::move(title)));
}
View View::navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode mode) const {
    return apply<NavigationBarTitleDisplayModeModifier>(*this, [&](auto& m) { m.mode = mode; });
}
View View::navigationViewStyle(StackNavigationViewStyle) const {
    // The style argument is not stored. The dump always names StackNavigationViewStyle.
    return apply<NavigationViewStyleModifier>(*this);
}
View View::toolbar(std::vector<ToolbarItem> items) const {
    // The items are copied into the modifier. Their contents later appear as children carried by
    // it.
    return apply<ToolbarModifier>(*this, [&](auto& m) { m.items = items; });
}

} // namespace SwiftUI
