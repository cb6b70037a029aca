// The cairo back end: shapes stay inside their rects, layers and clips, the
// pixel size of a frame, PNG files, and texts drawn where they were measured.
#include <Render/Painter.h>
#include <Render/Shapes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>

using namespace Render;

namespace {

// Red, green and blue of one pixel, each 0 to 255; the alpha byte is dropped.
struct Pixel {
    int r, g, b;
};

// Rows can be longer than 4 × width bytes, so the row starts at y × stride. Each ARGB32 pixel is
// one native-endian 32-bit word with red in bits 16–23, green in 8–15 and blue in 0–7. For
// example, 0xff804020 gives r 128, g 64, b 32.
Pixel pixel(cairo_surface_t* s, int x, int y) {
    auto* row = cairo_image_surface_get_data(s) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(s);
    std::uint32_t argb = reinterpret_cast<std::uint32_t*>(row)[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

// An empty list of `w` × `h` points, drawn at `scale` device pixels per point. At 390 × 844 and
// scale 3 the frame is 1170 × 2532 pixels.
DisplayList canvas(double w, double h, double scale = 1) {
    DisplayList list;
    list.size = {w, h};
    list.scale = scale;
    return list;
}

const RGBA black = RGBA::bytes(0, 0, 0);

} // namespace

TEST(RoundedRectPath, StaysInsideItsRectWhateverTheRadius) {
    struct Case {
        Rect rect;
        double radius;
        bool continuous;
    };
    // The menu's shapes: radius 40 on labels about 45 high, clamped to fit.
    for (auto c : {Case{{10, 20, 200, 45}, 40, true}, Case{{10, 20, 200, 45}, 40, false},
                   Case{{0, 0, 30, 300}, 500, true}, Case{{5, 5, 100, 100}, 10, true}}) {
        // 400 × 400 pixels holds every case, the tallest of which ends at y 300.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
        cairo_t* cr = cairo_create(s);
        roundedRectPath(cr, c.rect, c.radius, c.continuous);
        double x0, y0, x1, y1;
        // The fill extents are the bounding box of the path, so they must meet the rect exactly
        // even when radius 500 meets a width of 30.
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        EXPECT_NEAR(x0, c.rect.x, 1e-6);
        EXPECT_NEAR(y0, c.rect.y, 1e-6);
        EXPECT_NEAR(x1, c.rect.maxX(), 1e-6);
        EXPECT_NEAR(y1, c.rect.maxY(), 1e-6);
        Layout::Point mid{c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2};
        EXPECT_TRUE(cairo_in_fill(cr, mid.x, c.rect.y + 0.2)) << "the middle of the top edge is filled";
        EXPECT_TRUE(cairo_in_fill(cr, c.rect.x + 0.2, mid.y)) << "the middle of the leading edge is filled";
        // A point 0.5 in from the corner lies outside every corner curve, even the smallest radius
        // of 10: it is 13.4 from that arc's centre.
        EXPECT_FALSE(cairo_in_fill(cr, c.rect.x + 0.5, c.rect.y + 0.5)) << "the corner is cut";
        EXPECT_FALSE(cairo_in_fill(cr, c.rect.maxX() - 0.5, c.rect.maxY() - 0.5)) << "the corner is cut";
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
}

TEST(RoundedRectPath, ContinuousCornersLeaveTheEdgesLaterThanCircularOnes) {
    // Radius 100: a circular corner joins the leading edge 100 below the
    // corner; a continuous one still curves there (1.6 off the edge) and
    // joins it 152.9 below the corner.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
    cairo_t* cr = cairo_create(s);
    Rect r{0, 0, 400, 400};
    roundedRectPath(cr, r, 100, false);
    // Below y 100 a circular corner has already become the straight edge, so 0.8 in from the edge
    // is filled.
    EXPECT_TRUE(cairo_in_fill(cr, 0.8, 101));
    // Clears the first path, so the next checks test only the continuous one.
    cairo_new_path(cr);
    roundedRectPath(cr, r, 100, true);
    EXPECT_FALSE(cairo_in_fill(cr, 0.8, 101));
    EXPECT_TRUE(cairo_in_fill(cr, 1.7, 101));
    // At y 154 the continuous corner has joined the edge at 152.9, so even 0.1 in is filled.
    EXPECT_TRUE(cairo_in_fill(cr, 0.1, 154));
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(Painter, OpacityLayersAndClipsApplyToWhatTheyHold) {
    PangoText text;
    DisplayList list = canvas(40, 20);
    list.add(PushOpacity{0.5, {0, 0, 20, 20}});
    list.add(FillRect{{0, 0, 20, 20}, black});
    list.add(PopOpacity{});
    list.add(PushClip{{20, 0, 10, 20}});
    list.add(FillRect{{20, 0, 20, 20}, black});
    list.add(PopClip{});
    Surface frame = rasterize(list, {text});
    // Black at opacity 0.5 over white gives 255 × 0.5 = 127.5, which may round either way, hence
    // the tolerance of 1.
    EXPECT_NEAR(pixel(frame.get(), 10, 10).r, 128, 1);
    // x 25 lies inside the clip's x range of 20 to 30, so the fill shows there. At x 35 the same
    // fill is clipped away.
    EXPECT_EQ(pixel(frame.get(), 25, 10).r, 0);
    EXPECT_EQ(pixel(frame.get(), 35, 10).r, 255) << "outside the clip";
}

TEST(Painter, FrameIsSizeTimesScaleAndPngsSayWhyTheyFail) {
    PangoText text;
    DisplayList list = canvas(390, 844, 3);
    Surface frame = rasterize(list, {text});
    // 390 × 3 = 1170 and 844 × 3 = 2532.
    EXPECT_EQ(cairo_image_surface_get_width(frame.get()), 1170);
    EXPECT_EQ(cairo_image_surface_get_height(frame.get()), 2532);

    // `writePng` returns an empty string on success, or a message naming the path.
    std::string error = writePng(canvas(10, 10), {text}, "/nonexistent-folder/shot.png");
    EXPECT_NE(error.find("cannot write /nonexistent-folder/shot.png"), std::string::npos) << error;
    auto path = std::filesystem::temp_directory_path() / "qb-painter-test.png";
    // The PNG holds device pixels: 10 × 20 points at scale 2 is 20 × 40.
    ASSERT_EQ(writePng(canvas(10, 20, 2), {text}, path), "");
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 20);
    EXPECT_EQ(cairo_image_surface_get_height(read), 40);
    cairo_surface_destroy(read);
    std::filesystem::remove(path);
}

// Layout measures a text and gives it that rect; drawn there at the device's
// scale, its lines must break the same way, or words would spill out.
TEST(PangoText, DrawnTextStaysInTheRectItsMeasurementGave) {
    PangoText text;
    const std::string words = "If you encounter any further issues with the extension after following these "
                              "steps, reach out to us via email for prompt assistance.";
    for (double scale : {1.0, 2.0, 3.0}) {
        Layout::TextStyle style{SwiftUI::Font::body, false};
        Layout::Size size = text.measure(words, style, 358);
        ASSERT_LE(size.width, 358);
        // Line count from the measured height; for example, 66 gives 3. The next check rejects
        // heights that are not whole multiples of 22.
        int lines = static_cast<int>(size.height / 22);
        ASSERT_GE(lines, 2) << "wrapped";
        ASSERT_EQ(size.height, lines * 22) << "whole lines of 22";
        // Leaves a 10-point margin on every side of the text's rect.
        DisplayList list = canvas(size.width + 20, size.height + 20, scale);
        list.add(DrawText{{10, 10, size.width, size.height}, words, style, black});
        Surface frame = rasterize(list, {text});
        int w = cairo_image_surface_get_width(frame.get()), h = cairo_image_surface_get_height(frame.get());
        int inkTop = h, inkBottom = -1, inkLeft = w, inkRight = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixel(frame.get(), x, y).r < 128) {
                    inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                }
        // The sides allow one point of slack beyond the rect; the top and bottom allow none.
        EXPECT_GE(inkLeft, 9 * scale) << "scale " << scale;
        EXPECT_LE(inkRight, (11 + size.width) * scale) << "scale " << scale;
        EXPECT_GE(inkTop, 10 * scale) << "scale " << scale;
        EXPECT_LE(inkBottom, (10 + size.height) * scale) << "scale " << scale;
        // Ink must reach below the top of the last line, so that every measured line is drawn.
        EXPECT_GT(inkBottom, (10 + size.height - 22) * scale) << "the last line is drawn, scale " << scale;
    }
}
