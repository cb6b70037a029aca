#pragma once
#include "ViewGraph.h"

namespace SwiftUI {

// The navigation bar's back control of the page on screen: pops the top page
// of the innermost navigation view that has one pushed. False when none has.
bool navigateBack(ViewGraph& graph);

} // namespace SwiftUI
