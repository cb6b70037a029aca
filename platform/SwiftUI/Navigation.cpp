#include "Navigation.h"

namespace SwiftUI {

bool navigateBack(ViewGraph&) { return false; }

} // namespace SwiftUI
