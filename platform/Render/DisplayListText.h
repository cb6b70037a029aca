#pragma once
// The display list as text, one line per item, for failure messages and for
// debugging: colours as literal RGBA (bytes, then alpha), e.g. "242,242,247,1",
// so a reader sees the value drawn, not the name of the constant behind it.
#include "DisplayList.h"

#include <iosfwd>
#include <string>

namespace Render {

std::string toText(const RGBA& color);
std::ostream& operator<<(std::ostream& out, const DisplayItem& item);
std::ostream& operator<<(std::ostream& out, const DisplayList& list);

// For GoogleTest's messages, found by argument-dependent lookup.
void PrintTo(const DisplayItem& item, std::ostream* out);
void PrintTo(const RGBA& color, std::ostream* out);

} // namespace Render
