#pragma once
// The platform's system font is not on Linux: texts use Inter (Debian's
// fonts-inter), falling back to DejaVu Sans (fonts-dejavu-core).
namespace Render {
constexpr const char* systemFontFamilies = "Inter, DejaVu Sans";

// Gives fontconfig only the font files texts are drawn with, once, before
// pango first asks it for a font: the desktop's whole configuration (some
// eighty files of rules and the cache of every font folder) took five times
// as long to read at each launch, and its rules change nothing the renderer
// draws. Where none of the files is installed, fontconfig keeps the desktop's
// configuration.
void useAppFontSet();
} // namespace Render
