#pragma once
// The modifiers the views use. Each keeps what the layout and the renderer
// need, and names itself and its arguments for the dump.
#include "ButtonStyle.h"
#include "Toolbar.h"
#include "View.h"

namespace SwiftUI {

constexpr double defaultPadding = 16; // the framework's padding when no length is given

struct PaddingModifier : ViewModifier {
    Edge::Set edges = Edge::all;
    std::optional<double> length; // none: the framework's default
    double resolvedLength() const { return length.value_or(defaultPadding); }
    std::string name() const override { return "padding"; }
    nlohmann::json arguments() const override;
};

struct FontModifier : ViewModifier {
    Font font;
    std::string name() const override { return "font"; }
    nlohmann::json arguments() const override { return {{"font", font.name()}}; }
};

struct ItalicModifier : ViewModifier {
    std::string name() const override { return "italic"; }
};

struct ForegroundColorModifier : ViewModifier {
    Color color;
    std::string name() const override { return "foregroundColor"; }
    nlohmann::json arguments() const override { return {{"color", color.name}}; }
};

// Fills a shape. The default fill style: even-odd off, antialiasing on.
struct FillModifier : ViewModifier {
    Color color;
    bool eoFill = false;
    bool antialiased = true;
    std::string name() const override { return "fill"; }
    nlohmann::json arguments() const override;
};

struct FrameModifier : ViewModifier {
    std::optional<double> width, height;
    Alignment alignment;
    std::string name() const override { return "frame"; }
    nlohmann::json arguments() const override;
};

struct ResizableModifier : ViewModifier {
    ResizingMode mode = ResizingMode::stretch; // with zero cap insets
    std::string name() const override { return "resizable"; }
    nlohmann::json arguments() const override;
};

struct AspectRatioModifier : ViewModifier {
    std::optional<double> ratio; // none: the content's own
    ContentMode mode = ContentMode::fit;
    std::string name() const override { return "aspectRatio"; }
    nlohmann::json arguments() const override;
};

struct BackgroundModifier : ViewModifier {
    View content;
    Alignment alignment;
    std::string name() const override { return "background"; }
    nlohmann::json arguments() const override { return {{"alignment", toString(alignment)}}; }
    std::vector<View> views() const override { return {content}; }
};

// The appear action: runs each time the view is inserted into the tree on screen.
struct OnAppearModifier : ViewModifier {
    std::function<void()> action;
    std::string name() const override { return "onAppear"; }
};

struct ButtonStyleModifier : ViewModifier {
    std::shared_ptr<const ButtonStyle> style;
    std::string name() const override { return "buttonStyle"; }
    nlohmann::json arguments() const override;
};

struct NavigationTitleModifier : ViewModifier {
    LocalizedStringKey title;
    explicit NavigationTitleModifier(LocalizedStringKey t) : title(std::move(t)) {}
    std::string name() const override { return "navigationTitle"; }
    nlohmann::json arguments() const override { return {{"title", title.key}}; }
};

struct NavigationBarTitleDisplayModeModifier : ViewModifier {
    NavigationBarTitleDisplayMode mode = NavigationBarTitleDisplayMode::automatic;
    std::string name() const override { return "navigationBarTitleDisplayMode"; }
    nlohmann::json arguments() const override;
};

struct NavigationViewStyleModifier : ViewModifier {
    std::string name() const override { return "navigationViewStyle"; }
    nlohmann::json arguments() const override { return {{"style", "StackNavigationViewStyle"}}; }
};

struct ToolbarModifier : ViewModifier {
    std::vector<ToolbarItem> items;
    std::string name() const override { return "toolbar"; }
    nlohmann::json arguments() const override;
    std::vector<View> views() const override;
};

std::vector<std::function<void()>> onAppearActions(const View& view);

} // namespace SwiftUI
