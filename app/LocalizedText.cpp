/*
 * Wraps the English text unchanged as a localized key.
 */
#include "LocalizedText.h"

namespace Quillbarrow {

SwiftUI::Text localizedText(const std::string& english) {
    return SwiftUI::Text(SwiftUI::LocalizedStringKey(english));
}

} // namespace Quillbarrow
