#pragma once
#include "View.h"

namespace SwiftUI {

struct ButtonContent : ViewContent {
    std::function<void()> action;
    std::vector<View> children(const View& self, GraphNode& node) const override;
    bool isControl() const override { return true; }
    void activate(GraphNode& node) const override;
};

// A control that runs its action when tapped. With a button style, the style's
// body stands in for the label and is made again when the pressed state changes.
struct Button : View {
    Button(LocalizedStringKey title, std::function<void()> action);
    Button(std::function<void()> action, View label);
};

// Holds or lifts a touch on a button, as a finger resting on it would.
void setPressed(GraphNode& button, bool pressed);
bool isPressed(const GraphNode& button);

} // namespace SwiftUI
