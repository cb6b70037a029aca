#pragma once
#include "View.h"

namespace SwiftUI {

struct ButtonStyleConfiguration {
    View label;             // the view the button was given as its label
    bool isPressed = false; // true while a touch is down on the button
};

// How a button looks; `makeBody` runs for each button using the style, again
// whenever its pressed state changes.
struct ButtonStyle {
    virtual ~ButtonStyle() = default;
    virtual View makeBody(const ButtonStyleConfiguration& configuration) const = 0;
    virtual std::string name() const { return demangledTypeName(typeid(*this)); }
};

} // namespace SwiftUI
