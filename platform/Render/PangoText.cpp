#include "PangoText.h"
#include "Fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace Render {

namespace {

// Half a point of slack when drawing: the widest line measured exactly the
// rect's width and must not wrap again through rounding.
constexpr double drawingSlack = 0.5;

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, Unref>;

void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72); // a point is a unit of the surface
    pango_context_set_round_glyph_positions(context, FALSE);
}

LayoutPtr makeLayout(PangoContext* context, std::string_view text, const Layout::TextStyle& style,
                     std::optional<double> width) {
    LayoutPtr layout(pango_layout_new(context));
    PangoFontDescription* font = pango_font_description_from_string(systemFontFamilies);
    pango_font_description_set_absolute_size(font, style.font.pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(font,
                                      style.font.isSemibold() ? PANGO_WEIGHT_SEMIBOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    if (width) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::max(0.0, *width) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

// Fonts first: fontconfig reads its configuration when the first font map is made.
PangoFontMap* newFontMap() {
    useAppFontSet();
    return pango_cairo_font_map_new();
}

} // namespace

struct PangoText::Impl {
    PangoFontMap* fontMap = newFontMap();
    PangoContext* context = pango_font_map_create_context(fontMap);
    Impl() { configure(context); }
    ~Impl() {
        g_object_unref(context);
        g_object_unref(fontMap);
    }
};

PangoText::PangoText() : impl_(std::make_unique<Impl>()) {}
PangoText::~PangoText() = default;

Size PangoText::measure(std::string_view text, const Layout::TextStyle& style,
                        std::optional<double> width) const {
    if (text.empty()) return {};
    LayoutPtr layout = makeLayout(impl_->context, text, style, width);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    int lines = pango_layout_get_line_count(layout.get());
    return {static_cast<double>(logical.width) / PANGO_SCALE, lines * style.font.lineHeight()};
}

void PangoText::draw(cairo_t* cr, const DrawText& item) const {
    if (item.text.empty()) return;
    // Laid out for this surface's transformation, with the same settings.
    PangoContext* context = pango_font_map_create_context(impl_->fontMap);
    configure(context);
    pango_cairo_update_context(cr, context);
    configure(context);
    LayoutPtr layout = makeLayout(context, item.text, item.style, item.rect.width + drawingSlack);
    cairo_save(cr);
    cairo_set_source_rgba(cr, item.color.red, item.color.green, item.color.blue, item.color.alpha);
    if (item.centered) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    double lineHeight = item.style.font.lineHeight();
    PangoLayoutIter* lines = pango_layout_get_iter(layout.get());
    int index = 0;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(lines, nullptr, &logical);
        double natural = static_cast<double>(logical.height) / PANGO_SCALE;
        double ascent = static_cast<double>(pango_layout_iter_get_baseline(lines) - logical.y) / PANGO_SCALE;
        double baseline = item.rect.y + index++ * lineHeight + (lineHeight - natural) / 2 + ascent;
        cairo_move_to(cr, item.rect.x + static_cast<double>(logical.x) / PANGO_SCALE, baseline);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(lines));
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
    cairo_restore(cr);
    g_object_unref(context);
}

} // namespace Render

// Fontconfig keeps what it reads for the life of the process and loses track
// of a few blocks of it (256 and 32 bytes, once); they are not ours to free.
// Nor is the read buffer (1 KiB, once) that libdbus loses when SDL's X11
// driver finds no server and the simulator falls back to the console.
// The leak checker of sanitized builds asks these hooks what to leave out,
// and is told not to list what it left out on standard error. Other builds
// have no leak checker and get no hooks.
#ifdef QB_SANITIZE
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
