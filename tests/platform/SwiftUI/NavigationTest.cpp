#include "GraphFixture.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/Navigation.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/State.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace SwiftUI;

namespace {

// A page that counts its taps, links to a deeper page and puts a button in the bar.
struct Page {
    std::string name;
    State<int> taps{0};
    View body() const {
        return VStack({Text::verbatim(name + " " + std::to_string(taps.wrappedValue())),
                       Button(LocalizedStringKey("more " + name),
                              [box = taps.projectedValue()] { box.set(box.wrappedValue() + 1); }),
                       NavigationLink(Page{name + "+"}, Text(LocalizedStringKey("open " + name + "+")))})
            .toolbar({ToolbarItem{ToolbarItemPlacement::navigationBarTrailing,
                                  Button(LocalizedStringKey("bar " + name), [] {})}});
    }
};

struct Root {
    std::vector<std::string>* appearances = nullptr;
    std::optional<LocalizedStringKey> title = LocalizedStringKey("Topics");
    View body() const {
        auto* log = appearances;
        View page = VStack({NavigationLink(Page{"a"}, Text("open a"))}).onAppear([log] {
            if (log) log->push_back("root");
        });
        if (title) page = page.navigationTitle(*title);
        return NavigationView(page.navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_));
    }
};

// Shows the navigation view or something else at its place.
struct Section {
    State<bool> shown{true};
    View body() const {
        return VStack({Button("switch", [box = shown.projectedValue()] { box.set(!box.wrappedValue()); }),
                       shown.wrappedValue() ? View(Root{}) : View(Text("elsewhere"))});
    }
};

GraphNode& navigationNode(GraphFixture& fixture) {
    auto found = fixture.graph().find([](const GraphNode& n) { return n.view().type() == "NavigationView"; });
    if (found.empty()) throw std::runtime_error("no navigation view on screen");
    return *found.front();
}

} // namespace

TEST(Navigation, LinkPushesItsDestinationAndOnlyTheTopPageIsOnScreen) {
    GraphFixture fixture(Root{});
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"open a"}));
    ASSERT_TRUE(fixture.tap("open a"));
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"a 0", "more a", "open a+", "bar a"}));
    EXPECT_EQ(fixture.graph().control("open a"), nullptr) << "the root page is hidden under the pushed one";
    ASSERT_TRUE(fixture.tap("open a+"));
    EXPECT_EQ(fixture.texts()[0], "a+ 0");
    EXPECT_EQ(pushedPages(navigationNode(fixture)).size(), 2u);
}

TEST(Navigation, BackPopsTheTopPageAndTheRootAppearsAgain) {
    std::vector<std::string> appearances;
    GraphFixture fixture(Root{.appearances = &appearances});
    EXPECT_FALSE(navigateBack(fixture.graph())) << "nothing pushed";
    ASSERT_TRUE(fixture.tap("open a"));
    ASSERT_TRUE(fixture.tap("open a+"));
    ASSERT_TRUE(navigateBack(fixture.graph()));
    fixture.update();
    EXPECT_EQ(fixture.texts()[0], "a 0");
    ASSERT_TRUE(navigateBack(fixture.graph()));
    fixture.update();
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"open a"}));
    EXPECT_FALSE(navigateBack(fixture.graph()));
    EXPECT_EQ(appearances, (std::vector<std::string>{"root", "root"}));
}

TEST(Navigation, PoppedPageLosesItsStateAndPushedAgainStartsFresh) {
    GraphFixture fixture(Root{});
    ASSERT_TRUE(fixture.tap("open a"));
    ASSERT_TRUE(fixture.tap("more a"));
    ASSERT_TRUE(fixture.tap("more a"));
    EXPECT_EQ(fixture.texts()[0], "a 2") << "state of a pushed page lives while it is pushed";
    ASSERT_TRUE(navigateBack(fixture.graph()));
    fixture.update();
    ASSERT_TRUE(fixture.tap("open a"));
    EXPECT_EQ(fixture.texts()[0], "a 0");
}

TEST(Navigation, RemovedNavigationViewDropsItsPushedPages) {
    GraphFixture fixture(Section{});
    ASSERT_TRUE(fixture.tap("open a"));
    ASSERT_TRUE(fixture.tap("switch"));
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"switch", "elsewhere"}));
    ASSERT_TRUE(fixture.tap("switch"));
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"switch", "open a"}));
    EXPECT_TRUE(pushedPages(navigationNode(fixture)).empty());
}

TEST(Navigation, BarShowsThePageOnScreensTitleItemsAndBackControl) {
    struct Case {
        const char* name;
        std::optional<LocalizedStringKey> rootTitle;
        int pushes;
        std::optional<std::string> title;
        std::vector<std::string> items;
        bool back;
        std::string backTitle;
    };
    for (const Case& c : std::vector<Case>{
             {"root", LocalizedStringKey("Topics"), 0, "Topics", {}, false, ""},
             {"pushed", LocalizedStringKey("Topics"), 1, std::nullopt, {"bar a"}, true, "Topics"},
             {"root without title", std::nullopt, 1, std::nullopt, {"bar a"}, true, "Back"},
             {"two pushed", LocalizedStringKey("Topics"), 2, std::nullopt, {"bar a+"}, true, "Back"},
         }) {
        SCOPED_TRACE(c.name);
        GraphFixture fixture(Root{.appearances = nullptr, .title = c.rootTitle});
        const char* links[] = {"open a", "open a+"};
        for (int i = 0; i < c.pushes; ++i) {
            ASSERT_TRUE(fixture.tap(links[i]));
        }
        NavigationBar bar = navigationBar(navigationNode(fixture));
        EXPECT_EQ(bar.title, c.title);
        std::vector<std::string> items;
        for (auto& item : bar.items) {
            EXPECT_EQ(item.placement, ToolbarItemPlacement::navigationBarTrailing);
            items.push_back(item.node->labelText());
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(bar.hasBackControl, c.back);
        EXPECT_EQ(bar.backTitle, c.backTitle);
        EXPECT_EQ(bar.displayMode, c.pushes == 0 ? NavigationBarTitleDisplayMode::inline_
                                                 : NavigationBarTitleDisplayMode::automatic);
    }
}

TEST(Navigation, LinkOutsideANavigationViewDoesNothing) {
    GraphFixture fixture(VStack({NavigationLink(Text("there"), Text("go"))}));
    ASSERT_TRUE(fixture.tap("go"));
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"go"}));
}
