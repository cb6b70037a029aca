#include "MenuIOSView.h"

#include <SwiftUI/Text.h>

namespace Quillbarrow {

SwiftUI::View MenuIOSView::body() const { return SwiftUI::Text::verbatim("MenuIOSView"); }

} // namespace Quillbarrow
