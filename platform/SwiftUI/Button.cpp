/*
 * Builds buttons as views whose single child is their label, and whose content runs the stored
 * action when activated. With a button style, the child shown is the style's body, made from the
 * label and the node's "pressed" local. setPressed changes that local, so the body is made again
 * with the new state.
 */
#include "Button.h"
#include "GraphNode.h"
#include "Modifiers.h"
#include "Text.h"

namespace SwiftUI {

namespace {
std::shared_ptr<ButtonContent> contentWith(std::function<void()> action) {
    auto content = std::make_shared<ButtonContent>();
    content->action = std::move(action);
    return content;
}
} // namespace

Button::Button(LocalizedStringKey title, std::function<void()> action)
    : View("Button", contentWith(std::move(action)), {Text(std::move(title))}) {}

Button::Button(std::function<void()> action, View label)
    : View("Button", contentWith(std::move(action)), {std::move(label)}) {}

std::vector<View> ButtonContent::children(const View& self, GraphNode& node) const {
    // Both constructors give exactly one child, the label, so front() always has one.
    const View& label = self.children().front();
    // No style modifier, or one with no style, shows the label as given.
    if (auto* styled = self.modifier<ButtonStyleModifier>(); styled && styled->style)
        return {styled->style->makeBody(ButtonStyleConfiguration{label, isPressed(node)})};
    return {label};
}

void ButtonContent::activate(GraphNode&) const {
    if (action) action();
}

void setPressed(GraphNode& button, bool pressed) {
    // The local is written only when the value actually changes.
    if (isPressed(button) != pressed) button.setLocal("pressed", pressed);
}

bool isPressed(const GraphNode& button) {
    // A button never pressed reads false.
    return button.local("pressed", false);
}

} // namespace SwiftUI
