/*
 * Draws menu buttons: the label in white over a rounded rectangle with continuous corners of
 * radius 40.
 */
#include "MenuGrayButtonStyle.h"

#include <SwiftUI/Modifiers.h>
#include <SwiftUI/RoundedRectangle.h>

using namespace SwiftUI;

namespace Quillbarrow {

View MenuGrayButtonStyle::makeBody(const ButtonStyleConfiguration& configuration) const {
    return menuButtonBody(configuration, Color::gray);
}

View MenuGrayButtonStyle::menuButtonBody(const ButtonStyleConfiguration& configuration,
                                         const Color& fillColor) {
    // While pressed, the fill drops to 80% opacity. makeBody always passes gray.
    Color fill = configuration.isPressed ? fillColor.opacity(0.8) : fillColor;
    return configuration.label.foregroundColor(Color::white)
        .background(RoundedRectangle(40, RoundedCornerStyle::continuous).fill(fill), Alignment::center);
}

} // namespace Quillbarrow
