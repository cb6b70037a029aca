#pragma once
// The platform's fixed figures that layout and drawing share, in points.
// Figures marked "chosen" are not published; each was picked once, here.
#include "Geometry.h"

namespace Layout::Metrics {

constexpr double stackSpacing = 8;    // between stacked views when the stack gives none
constexpr double spacerMinLength = 8; // a Spacer with no minimum length
constexpr double flexibleIdeal = 10;  // ideal length of a view that takes any size (shapes, players)
constexpr double labelSpacing = 8;    // between a Label's icon and its title (chosen)

// Navigation bar.
constexpr double barItemInset = 16;    // bar items from the screen edges
constexpr double barItemSpacing = 8;   // between neighbouring bar items
constexpr double backChevronInset = 8; // the back chevron from the leading edge (chosen)
constexpr Size backChevron{12, 20};    // chosen to match a 17 pt bar text
constexpr double backChevronGap = 6;   // between the back chevron and its title (chosen)

// List, inset-grouped.
constexpr double listMargin = 20;       // section from the list's sides
constexpr double listTopMargin = 35;    // above the first section with no header (chosen)
constexpr double listBottomMargin = 35; // (chosen)
constexpr double listCornerRadius = 10;
constexpr double rowMinHeight = 44;
constexpr double rowVerticalInset = 11; // text rows of 22 pt lines come out 44 pt high
constexpr double rowLeadingInset = 20;  // the row's text from the section's leading edge
constexpr double rowTrailingInset = 20; // the disclosure chevron from the section's trailing edge
constexpr Size disclosureChevron{8, 13};
constexpr double disclosureGap = 8; // between a row's text and its chevron

} // namespace Layout::Metrics
