#include "TroubleIOSView.h"

#include <SwiftUI/Text.h>

namespace Quillbarrow {

SwiftUI::View TroubleIOSView::body() const { return SwiftUI::Text::verbatim("TroubleIOSView"); }

} // namespace Quillbarrow
