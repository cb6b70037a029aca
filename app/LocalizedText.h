#pragma once
#include <SwiftUI/Text.h>

#include <string>

namespace Quillbarrow {

// A text looked up in the main bundle's default table with `english` as its key, unchanged.
SwiftUI::Text localizedText(const std::string& english);

} // namespace Quillbarrow
