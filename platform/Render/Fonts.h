#pragma once
// The platform's system font is not on Linux: texts use Inter (Debian's
// fonts-inter), falling back to DejaVu Sans (fonts-dejavu-core).
namespace Render {
constexpr const char* systemFontFamilies = "Inter, DejaVu Sans";
}
