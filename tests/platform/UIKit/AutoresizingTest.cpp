#include <UIKit/UIView.h>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    unsigned mask;
    CGRect child;
    CGSize superNow;
    CGRect expected;
};

[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Autoresizing : public testing::TestWithParam<Case> {};

} // namespace

// The superview starts at 400 x 800 in every case.
TEST_P(Autoresizing, SubviewFollowsItsMask) {
    const Case& c = GetParam();
    auto parent = std::make_shared<UIView>();
    parent->setFrame({0, 0, 400, 800});
    auto child = std::make_shared<UIView>();
    child->setFrame(c.child);
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame({0, 0, c.superNow.width, c.superNow.height});
    EXPECT_EQ(child->frame(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, Autoresizing,
    testing::Values(
        Case{"none", 0, {10, 20, 100, 100}, {800, 400}, {10, 20, 100, 100}},
        Case{"fillRotated", 18, {0, 0, 400, 800}, {800, 400}, {0, 0, 800, 400}},
        Case{"fillNarrower", 18, {0, 0, 400, 800}, {320, 800}, {0, 0, 320, 800}},
        Case{"fillGrowsBack", 18, {0, 0, 400, 800}, {820, 1180}, {0, 0, 820, 1180}},
        Case{"widthOnly", 2, {0, 0, 400, 800}, {800, 400}, {0, 0, 800, 800}},
        Case{"leftMargin", 1, {100, 0, 300, 800}, {500, 800}, {200, 0, 300, 800}},
        Case{"marginsShareByTheirSizes", 1 | 4, {100, 0, 200, 800}, {500, 800}, {150, 0, 200, 800}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(UIViewTree, NestedFlexibleViewsKeepCoveringTheWindow) {
    auto window = std::make_shared<UIView>();
    window->setFrame({0, 0, 390, 844});
    auto root = std::make_shared<UIView>();
    root->setFrame(window->bounds());
    root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    window->addSubview(root);
    auto hosted = std::make_shared<UIView>();
    hosted->setFrame(root->bounds());
    hosted->setAutoresizingMask(18);
    root->addSubview(hosted);
    for (CGRect size : {CGRect{0, 0, 844, 390}, CGRect{0, 0, 390, 844}, CGRect{0, 0, 1180, 820}}) {
        window->setFrame(size);
        EXPECT_EQ(hosted->frame(), (CGRect{0, 0, size.width, size.height}));
    }
}

TEST(UIViewTree, AViewHasOneSuperview) {
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>(), child = std::make_shared<UIView>();
    a->addSubview(child);
    b->addSubview(child);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(child->superview(), b.get());
    b->addSubview(b); // a view can't hold itself
    EXPECT_EQ(b->subviews().size(), 1u);
}
