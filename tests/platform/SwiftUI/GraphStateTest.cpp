/*
 * Tests how the view graph keeps state. A State belongs to the node at a place and survives while
 * a view of the same type stays there. Writes between updates are batched. An unchanged graph
 * evaluates no bodies. AppStorage values are shared through the settings store, and stored values
 * of the wrong type read as the default. Helper views expose their taps as buttons and record
 * appearances in an optional log, and the fixture's tap and update drive them.
 */
#include "GraphFixture.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <SwiftUI/AppStorage.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/State.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace SwiftUI;

namespace {

// Counts its taps in its own state and says when it appears.
struct Counter {
    std::string name;
    // Optional log of appearances; null means none are recorded.
    std::vector<std::string>* appearances = nullptr;
    State<int> taps{0};
    View body() const {
        // Copied into locals so the appear action holds its own values rather than pointing into
        // this Counter.
        auto* log = appearances;
        auto label = name;
        return VStack({Text::verbatim(name + " " + std::to_string(taps.wrappedValue())),
                       Button(LocalizedStringKey("more " + name),
                              [box = taps.projectedValue()] { box.set(box.wrappedValue() + 1); })})
            .onAppear([log, label] {
                if (log) log->push_back(label);
            });
    }
};

// Shows one counter or another, or a counter of a different type at the same place.
struct Switcher {
    State<int> which{0};
    std::vector<std::string>* appearances = nullptr;
    View body() const {
        // Value 0 shows counter "a", 1 shows counter "b" and 2 shows a Text. "next" cycles 0 → 1 →
        // 2 → 0 by taking the remainder of division by 3.
        View shown = which.wrappedValue() == 2
                         ? View(Text("nothing"))
                         : View(Counter{which.wrappedValue() == 0 ? "a" : "b", appearances});
        return VStack({Button(LocalizedStringKey("next"),
                              [box = which.projectedValue()] { box.set((box.wrappedValue() + 1) % 3); }),
                       shown});
    }
};

struct SettingReader {
    // The reader and the writer both use the key "flag" with default false. The Pair test relies
    // on them sharing one stored value.
    AppStorage<bool> flag{false, "flag"};
    View body() const { return Text::verbatim(flag.wrappedValue() ? "on" : "off"); }
};

struct SettingWriter {
    AppStorage<bool> flag{false, "flag"};
    View body() const {
        // Captures a copy of the AppStorage, and its write goes to the store.
        return Button(LocalizedStringKey("toggle"), [flag = flag] { flag.set(!flag.wrappedValue()); });
    }
};

struct Pair {
    View body() const { return VStack({SettingReader{}, SettingWriter{}}); }
};

} // namespace

TEST(GraphState, StateSurvivesUpdatesAtTheSamePlace) {
    GraphFixture fixture(Switcher{});
    ASSERT_TRUE(fixture.tap("more a"));
    ASSERT_TRUE(fixture.tap("more a"));
    // Button labels are Text too, so texts() lists "next", then the counter's line, then "more a".
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"next", "a 2", "more a"}));
}

TEST(GraphState, ReplacedViewLosesItsStateAndStartsFreshWhenBack) {
    std::vector<std::string> appearances;
    GraphFixture fixture(Switcher{.which = 0, .appearances = &appearances});
    ASSERT_TRUE(fixture.tap("more a"));
    ASSERT_TRUE(fixture.tap("next")); // same type, same place: b keeps the node (and its state)
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"next", "b 1", "more b"}));
    ASSERT_TRUE(fixture.tap("next")); // another type replaces it
    ASSERT_TRUE(fixture.tap("next")); // a counter again: new, from its initial value
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"next", "a 0", "more a"}));
    // Appears on insertion only: first launch and after the replacement.
    EXPECT_EQ(appearances, (std::vector<std::string>{"a", "a"}));
}

TEST(GraphState, StateWritesAreBatchedIntoOneUpdate) {
    GraphFixture fixture(Switcher{});
    // Only the counter's body evaluations are counted, to compare before and after.
    int before = fixture.graph().bodyEvaluations("Counter");
    auto* control = fixture.graph().control("more a");
    ASSERT_NE(control, nullptr);
    // Three activations without an update in between. The three writes are expected to cost one
    // body evaluation and to show a count of 3.
    control->view().content()->activate(*control);
    control->view().content()->activate(*control);
    control->view().content()->activate(*control);
    fixture.update();
    EXPECT_EQ(fixture.graph().bodyEvaluations("Counter") - before, 1);
    EXPECT_EQ(fixture.texts()[1], "a 3");
}

TEST(GraphState, UnchangedGraphEvaluatesNothing) {
    GraphFixture fixture(Switcher{});
    int before = fixture.graph().bodyEvaluations("Switcher") + fixture.graph().bodyEvaluations("Counter");
    fixture.update();
    // A write to a key that no view reads must not trigger any body evaluation.
    fixture.defaults().setBool(true, "unrelated");
    fixture.update();
    EXPECT_EQ(fixture.graph().bodyEvaluations("Switcher") + fixture.graph().bodyEvaluations("Counter"),
              before);
}

TEST(GraphState, HoldersOfOneSettingSeeEachOthersWrites) {
    GraphFixture fixture(Pair{});
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"off", "toggle"}));
    ASSERT_TRUE(fixture.tap("toggle"));
    EXPECT_EQ(fixture.texts()[0], "on");
    // The tap has written the key into the store itself.
    EXPECT_EQ(fixture.defaults().objectForKey("flag") != nullptr, true);
    fixture.defaults().setBool(false, "flag"); // the store itself
    fixture.update();
    EXPECT_EQ(fixture.texts()[0], "off");
}

// The AppStorage values are made outside any graph and read the store the fixture installed as the
// standard one. Per the table: a missing key reads as the defaults. Integers 0, 1 and -9 read as
// false, true, true and keep their value. A stored bool false reads as false and 0. A double, a
// string or an array reads as the defaults true and 42.
TEST(GraphState, AppStorageReadsTheWrongTypeAsTheDefault) {
    GraphFixture fixture;
    AppStorage<bool> flag(true, "b");
    AppStorage<std::int64_t> number(42, "n");
    struct Case {
        id stored;
        bool flagValue;
        std::int64_t numberValue;
    };
    for (const Case& c : std::vector<Case>{{nullptr, true, 42},
                                           {NSNumber::numberWithBool(false), false, 0},
                                           {NSNumber::numberWithLongLong(0), false, 0},
                                           {NSNumber::numberWithLongLong(1), true, 1},
                                           {NSNumber::numberWithLongLong(-9), true, -9},
                                           {NSNumber::numberWithDouble(2.5), true, 42},
                                           {NSString::make("1"), true, 42},
                                           {NSArray::make({}), true, 42}}) {
        fixture.defaults().setObject(c.stored, "b");
        fixture.defaults().setObject(c.stored, "n");
        EXPECT_EQ(flag.wrappedValue(), c.flagValue);
        EXPECT_EQ(number.wrappedValue(), c.numberValue);
    }
}

TEST(GraphState, AppStorageKeepsSigned64BitValues) {
    GraphFixture fixture;
    AppStorage<std::int64_t> clock(0, "clock");
    for (std::int64_t value :
         {INT64_MIN, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1'700'000'000}, INT64_MAX}) {
        // Each value goes through set, then wrappedValue, including both ends of the signed 64-bit
        // range.
        clock.set(value);
        EXPECT_EQ(clock.wrappedValue(), value);
        // A second store opened on the same file checks the value as written to disk. The
        // shared_ptr has a no-op deleter because reread lives on the stack.
        NSUserDefaults reread(fixture.defaults().file());
        EXPECT_EQ(AppStorage<std::int64_t>(0, "clock", std::shared_ptr<NSUserDefaults>(&reread, [](auto*) {}))
                      .wrappedValue(),
                  value);
    }
}

TEST(GraphState, AppearActionsThatChangeStateSettle) {
    struct SelfStarting {
        State<int> started{0};
        View body() const {
            return Text::verbatim(std::to_string(started.wrappedValue()))
                .onAppear([box = started.projectedValue()] { box.set(box.wrappedValue() + 1); });
        }
    };
    // The appear action runs once on insertion and writes 1. The resulting re-render does not
    // count as a new appearance, so the text settles at 1.
    GraphFixture fixture(SelfStarting{});
    EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"1"})) << "appears once; the write re-renders once";
}
