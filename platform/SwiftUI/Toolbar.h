#pragma once
#include "View.h"

namespace SwiftUI {

enum class ToolbarItemPlacement { automatic, navigationBarLeading, navigationBarTrailing, principal };
std::string toString(ToolbarItemPlacement placement);

// One item of a toolbar; the navigation bar shows it at its placement.
struct ToolbarItem {
    ToolbarItemPlacement placement = ToolbarItemPlacement::automatic;
    View content;
};

} // namespace SwiftUI
