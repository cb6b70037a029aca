#pragma once
// How layout learns the size of a text or a picture without knowing fonts or
// files: the renderer measures with pango and reads the asset files; layout
// tests use the fixed-width fake below.
#include "Geometry.h"

#include <SwiftUI/Font.h>

#include <optional>
#include <string>
#include <string_view>

namespace Layout {

struct TextStyle {
    SwiftUI::Font font;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // One line when `width` is none; otherwise wrapped at word boundaries to
    // fit `width`. The result is the widest line by the number of lines times
    // the style's line height.
    virtual Size measure(std::string_view text, const TextStyle& style,
                         std::optional<double> width) const = 0;
};

class ImageMeasurer {
  public:
    virtual ~ImageMeasurer() = default;
    // An asset's own size in points; none when the bundle has no such asset.
    virtual std::optional<Size> assetSize(const std::string& name) const = 0;
};

// Every character is `advance` points wide, whatever the font; lines are the
// font's line height. Words wrap greedily at blanks.
class FixedWidthTextMeasurer final : public TextMeasurer {
  public:
    explicit FixedWidthTextMeasurer(double advance = 10) : advance_(advance) {}
    Size measure(std::string_view text, const TextStyle& style, std::optional<double> width) const override;

  private:
    double advance_;
};

} // namespace Layout
