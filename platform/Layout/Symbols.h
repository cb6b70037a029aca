#pragma once
// The size of a system symbol in a font: symbols scale with the text around
// them. Each symbol's box is a share of the font's point size, read off the
// platform's symbols at 17 pt (chosen per symbol).
#include "Geometry.h"

#include <SwiftUI/Font.h>

#include <string_view>

namespace Layout {

Size symbolSize(std::string_view name, const SwiftUI::Font& font);

} // namespace Layout
