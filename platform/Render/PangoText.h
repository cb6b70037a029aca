#pragma once
// Texts measured and drawn by pango in one way, so that a text drawn in the
// rect its measurement gave breaks its lines where layout expected. Glyph
// positions and metrics are not hinted or rounded: they scale with the
// device's pixels, so a measurement in points holds at any scale. Each line
// takes the text style's line height, as on the platform.
#include "DisplayList.h"

#include <cairo.h>

#include <memory>

namespace Render {

class PangoText final : public Layout::TextMeasurer {
  public:
    PangoText();
    ~PangoText() override;
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    Size measure(std::string_view text, const Layout::TextStyle& style,
                 std::optional<double> width) const override;
    void draw(cairo_t* cr, const DrawText& text) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Render
