#include "InstallationIOSView.h"

#include <SwiftUI/Text.h>

namespace Quillbarrow {

SwiftUI::View InstallationIOSView::body() const { return SwiftUI::Text::verbatim("InstallationIOSView"); }

} // namespace Quillbarrow
