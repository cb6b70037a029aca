// Each screen on the phone, drawn and compared with a reference picture in
// references/, allowing for small differences of fonts and rasterisers.
//
// To record new references after a deliberate change of the look, run
//   QB_RECORD_REFERENCES=1 ctest -R ScreenImages
// (or the test binary with that variable set); it writes references/*.png in
// the source tree. Look at every picture before committing it.
#include "AppHarness.h"

#include <Render/HostedScreen.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

namespace {

const std::filesystem::path references = QB_REFERENCE_DIR;

// A pixel differs when a channel is off by more than 16 of 255: enough for
// another rasteriser's anti-aliased edges, too little for a changed colour
// (the grouped background's 242 against 200, a hairline gone). A picture
// matches when at most 0.1% of its pixels differ: a hairline across the
// phone's 1170 pixels is 0.04% of them, so a few missing lines show.
constexpr int channelTolerance = 16;
constexpr double differingShare = 0.001;

double shareDiffering(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        auto* ra = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(a) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(a));
        auto* rb = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(b) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((ra[x] >> shift) & 0xff) -
                             static_cast<int>((rb[x] >> shift) & 0xff)) > channelTolerance) {
                    ++differing;
                    break;
                }
    }
    return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

struct Shot {
    const char* name;
    std::vector<std::string> taps;
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class ScreenImages : public testing::TestWithParam<Shot> {};

TEST_P(ScreenImages, MatchTheirReferences) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    for (auto& label : GetParam().taps)
        ASSERT_TRUE(app.tap(label)) << label;
    Render::HostedScreen screen(app.hosting());
    cairo_surface_t* drawn = screen.render();
    auto reference = references / (std::string(GetParam().name) + ".png");
    if (std::getenv("QB_RECORD_REFERENCES")) {
        ASSERT_EQ(cairo_surface_write_to_png(drawn, reference.c_str()), CAIRO_STATUS_SUCCESS);
        GTEST_SKIP() << "recorded " << reference;
    }
    Render::Surface expected(cairo_image_surface_create_from_png(reference.c_str()));
    ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS) << "no reference " << reference;
    ASSERT_EQ(cairo_image_surface_get_width(expected.get()), cairo_image_surface_get_width(drawn));
    ASSERT_EQ(cairo_image_surface_get_height(expected.get()), cairo_image_surface_get_height(drawn));
    double share = shareDiffering(expected.get(), drawn);
    if (share > differingShare) {
        auto actual = buildDir() / (std::string("actual-") + GetParam().name + ".png");
        cairo_surface_write_to_png(drawn, actual.c_str());
        ADD_FAILURE() << share * 100 << "% of the pixels differ from " << reference
                      << "; drawn now: " << actual;
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, ScreenImages,
                         testing::Values(Shot{"guide", {}}, Shot{"menu", {"Finish Setup"}},
                                         Shot{"troubleshooting", {"Having Troubles?"}},
                                         Shot{"help", {"Having Troubles?", "Quillbarrow Doesn't Working"}}),
                         [](const testing::TestParamInfo<Shot>& shot) {
                             return std::string(shot.param.name);
                         });

} // namespace
