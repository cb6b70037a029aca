#pragma once
#include <SwiftUI/ButtonStyle.h>
#include <SwiftUI/Color.h>

namespace Quillbarrow {

// The menu entries' look: white label on a grey rounded background that dims while pressed.
struct MenuGrayButtonStyle : SwiftUI::ButtonStyle {
    SwiftUI::View makeBody(const SwiftUI::ButtonStyleConfiguration& configuration) const override;
    static SwiftUI::View menuButtonBody(const SwiftUI::ButtonStyleConfiguration& configuration,
                                        const SwiftUI::Color& fillColor);
};

} // namespace Quillbarrow
