// Every figure the screens are drawn at, as the layout computes it on
// the phone and on the pad.
#include "AppHarness.h"

#include <Render/HostedScreen.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/Navigation.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/ScrollView.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace SwiftUI;
using Layout::Rect;

namespace Layout {
// Lets gtest print a Rect as [x, y, width, height] in failure messages. It must sit in Layout, the
// namespace of Rect, for gtest to find it.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
}
} // namespace Layout

namespace {

// Runs each test once per device idiom. Each run gets a freshly launched app and a HostedScreen
// that lays out the app's hosting controller.
class ScreenGeometry : public testing::TestWithParam<UIUserInterfaceIdiom> {
  protected:
    void SetUp() override {
        AppHarnessOptions options;
        options.idiom = GetParam();
        app_ = std::make_unique<AppHarness>(options);
        // launch answers an empty string when it succeeds, so any message here stops the test
        // before a screen is built.
        ASSERT_EQ(app_->launch(), "");
        screen_ = std::make_unique<Render::HostedScreen>(app_->hosting());
    }
    void TearDown() override {
        screen_.reset(); // before the app and its hosting controller
        app_.reset();
    }

    std::vector<GraphNode*> find(const std::function<bool(const GraphNode&)>& predicate) {
        return app_->graph().find(predicate);
    }
    // Throws unless the predicate matches exactly one node, so a missing or repeated view fails
    // the test instead of passing silently.
    GraphNode& only(const std::function<bool(const GraphNode&)>& predicate) {
        auto found = find(predicate);
        if (found.size() != 1) throw std::runtime_error("expected exactly one such view");
        return *found.front();
    }
    // The single image view that shows the named asset.
    GraphNode& asset(const std::string& name) {
        return only([&](const GraphNode& n) {
            auto* image = n.view().contentAs<ImageContent>();
            return image && image->name == name;
        });
    }
    // Dereferences the layout's answer, so the node must already have been laid out.
    Rect frame(const GraphNode& node) { return *screen_->layout().frame(node); }
    Rect frame(const GraphNode& node, std::size_t level) { return *screen_->layout().frame({&node, level}); }
    double screenWidth() { return screen_->chrome().device.screen.width; }

    std::unique_ptr<AppHarness> app_;
    std::unique_ptr<Render::HostedScreen> screen_;
};

bool isButton(const GraphNode& n) {
    return n.view().contentAs<ButtonContent>() != nullptr;
}

// Searches depth-first, parent before children, and returns the node itself or the first
// descendant whose view has the given content. Returns null if there is none.
template <class Content> GraphNode* descendant(GraphNode& node) {
    if (node.view().contentAs<Content>()) return &node;
    for (auto& child : node.children())
        if (auto* found = descendant<Content>(*child)) return found;
    return nullptr;
}

TEST_P(ScreenGeometry, MenuLogoIs90By90) {
    ASSERT_TRUE(app_->tap("Finish Setup"));
    GraphNode& logo = asset("Logo");
    EXPECT_EQ(frame(logo, 0).size(), (Layout::Size{90, 90}));
    EXPECT_EQ(frame(logo, 2).size(), (Layout::Size{90, 90})); // inside its frame, before the padding below
    // Centred: half of 90 is 45, so on a 390-wide screen the logo starts at x = 150.
    EXPECT_DOUBLE_EQ(frame(logo, 0).x + 45, screenWidth() / 2);
}

TEST_P(ScreenGeometry, MenuEntryShapesReach20BesideAnd10AboveAndBelowTheirLabels) {
    ASSERT_TRUE(app_->tap("Finish Setup"));
    auto entries = find(isButton);
    ASSERT_EQ(entries.size(), 4u);
    for (auto* entry : entries) {
        GraphNode* label = descendant<LabelContent>(*entry);
        GraphNode* shape = descendant<RoundedRectangleContent>(*entry);
        ASSERT_TRUE(label && shape);
        Rect l = frame(*label, 0), s = frame(*shape);
        // A label at (100, 200) sized 80 by 20 must give a shape at (80, 190) sized 120 by 40: 20
        // on each side, 10 above and below.
        EXPECT_EQ(s, (Rect{l.x - 20, l.y - 10, l.width + 40, l.height + 20})) << label->labelText();
        EXPECT_EQ(frame(*entry), s) << "the entry is as big as its shape";
    }
    // Rules out one fixed width shared by every entry.
    EXPECT_NE(frame(*entries[0]).width, frame(*entries[1]).width) << "each shape is as wide as its own label";
}

TEST_P(ScreenGeometry, MenuEntriesStand20ApartBelowTheHeader) {
    ASSERT_TRUE(app_->tap("Finish Setup"));
    auto entries = find(isButton);
    ASSERT_EQ(entries.size(), 4u);
    // Compares each entry with the one before it in find's order, so this expects find to list
    // them from top to bottom.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_DOUBLE_EQ(frame(*entries[i]).y - frame(*entries[i - 1]).maxY(), 20);
    GraphNode& title = only([](const GraphNode& n) { return n.text() == "Quillbarrow"; });
    // The header's bottom padding of 30 on top of the outer stack's spacing of 8.
    EXPECT_DOUBLE_EQ(frame(*entries[0]).y - frame(title).maxY(), 38);
}

TEST_P(ScreenGeometry, GuidePlayerIs500HighAcrossTheColumn) {
    // No tap first: the player is found on the screen the app opens with.
    GraphNode& player = only([](const GraphNode& n) { return n.view().type() == "VideoPlayer"; });
    EXPECT_EQ(frame(player, 1).height, 500);
    // Level 1 spans the screen width less 32.
    EXPECT_EQ(frame(player, 1).width, screenWidth() - 32);
}

TEST_P(ScreenGeometry, QuillbarrowHelpPictureIs300WideKeepingItsRatioCentred) {
    ASSERT_TRUE(app_->tap("Having Troubles?"));
    ASSERT_TRUE(app_->tap("Quillbarrow Doesn't Working"));
    GraphNode& picture = asset("iosTrouble");
    Rect shown = frame(picture, 0);
    // 300 * 320 / 600 = 160, so the picture is shown 300 by 160.
    EXPECT_EQ(shown.width, 300);
    EXPECT_DOUBLE_EQ(shown.height, 300.0 * 320 / 600); // the asset is 600 x 320
    Rect row = frame(*picture.parent());
    // Equal gaps on the left and the right of the parent row mean the picture is centred in it.
    EXPECT_DOUBLE_EQ(shown.x - row.x, row.maxX() - shown.maxX());
}

TEST_P(ScreenGeometry, EveryHelpPageHasTwiceTheDefaultPaddingAboveItsFirstView) {
    ASSERT_TRUE(app_->tap("Having Troubles?"));
    // Opens each help row in turn. Each page must be left again before the next row can be tapped.
    for (const char* row : {"Safari extension is greyed out", "Quillbarrow Doesn't Working",
                            "Specific Feature Doesn't Working", "Other"}) {
        ASSERT_TRUE(app_->tap(row)) << row;
        GraphNode& page = only([](const GraphNode& n) { return n.view().type() == "TroubleDetailView"; });
        GraphNode* scroll = descendant<ScrollViewContent>(page);
        ASSERT_TRUE(scroll);
        // The scroll view's first child is the page's column, and the column's first child is the
        // topmost view.
        GraphNode& column = *scroll->children().front();
        GraphNode& first = *column.children().front();
        // Top gap: 32 from the scroll view's top to the first view. Bottom gap: 16 from the last
        // view to the column's end.
        EXPECT_DOUBLE_EQ(frame(first).y - frame(*scroll).y, 32) << row;
        EXPECT_DOUBLE_EQ(frame(column).maxY() - frame(*column.children().back()).maxY(), 16) << row;
        // Goes back to the list and settles, so that the next tap finds the rows again.
        ASSERT_TRUE(navigateBack(app_->graph()));
        app_->settle();
    }
}

TEST_P(ScreenGeometry, HostedViewCoversTheControllersViewAfterARotation) {
    ASSERT_TRUE(app_->tap("Finish Setup"));
    // Simulates a rotation: the screen's width and height are swapped, the key window is resized
    // to match, and settle lets the layout run again.
    CGRect bounds = UIScreen::mainScreen().bounds();
    std::swap(bounds.width, bounds.height);
    UIScreen::mainScreen().setBounds(bounds);
    auto window = app_->application().keyWindow();
    window->setFrame(bounds);
    app_->settle();
    UIView& hosted = *app_->hosting().view();
    ASSERT_TRUE(hosted.superview());
    // Both levels follow the new bounds: the hosted view fills the controller's view, and that
    // view fills the window.
    EXPECT_EQ(hosted.frame(), hosted.superview()->bounds());
    EXPECT_EQ(hosted.superview()->frame(), window->bounds());
    EXPECT_EQ(screen_->layout().bounds, (Rect{0, 0, bounds.width, bounds.height}));
    EXPECT_DOUBLE_EQ(frame(asset("Logo"), 0).x + 45, bounds.width / 2) << "laid out again for the new width";
}

// Names the two runs Phone and Pad in the test output.
INSTANTIATE_TEST_SUITE_P(Devices, ScreenGeometry,
                         testing::Values(UIUserInterfaceIdiom::phone, UIUserInterfaceIdiom::pad),
                         [](const testing::TestParamInfo<UIUserInterfaceIdiom>& device) {
                             return device.param == UIUserInterfaceIdiom::pad ? "Pad" : "Phone";
                         });

} // namespace
