/*
 * Tests of the menu's rating check and review request without the full app. RatingWorld installs a
 * run loop, standard defaults in a temporary folder and a shared application with configurable
 * scenes, and removes them on destruction. Each parameterised case sets the stored last-request
 * time, the clock and the scenes, calls checkRatingRequest, then counts review requests run from
 * the loop and reads the stored value back. Further tests fix the order of clock reads, storing
 * and posting, show that a posted request keeps its scene alive, and show how the first foreground
 * active scene is picked.
 */
#include "MenuIOSView.h"
#include "ScreenTestSupport.h"
#include "SettingKey.h"

#include <StoreKit/SKStoreReviewController.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quillbarrow;
using namespace SwiftUI;

namespace {

constexpr std::int64_t T = 1'700'000'000;
// Thirty days in seconds: 30 × 86,400.
constexpr std::int64_t thirtyDays = 2'592'000;
using State = UISceneActivationState;

// Reads one second later each time it is read.
class SteppingClock final : public Clock {
  public:
    explicit SteppingClock(double start) : next_(start) {}
    // Post-increment returns the current value and then advances, so a clock started at T reads T,
    // then T + 1; next_ is mutable because now is const.
    double now() const override { return next_++; }

  private:
    mutable double next_;
};

struct SceneSetup {
    bool window;
    State state;
};

// The menu's world without the app: settings, run loop, clock and the application's scenes.
class RatingWorld {
  public:
    RatingWorld() {
        RunLoop::setMain(&loop_);
        defaults_ = std::make_shared<NSUserDefaults>(folder_.path() / "settings.plist");
        NSUserDefaults::setStandardUserDefaults(defaults_);
        application_ = std::make_shared<UIApplication>();
        UIApplication::setSharedApplication(application_);
    }
    // Clears the shared application, then runs whatever is left on the loop while the clock,
    // defaults and loop are still installed, and removes those only afterwards.
    ~RatingWorld() {
        UIApplication::setSharedApplication(nullptr);
        loop_.runUntilIdle();
        Clock::setCurrent(nullptr);
        NSUserDefaults::setStandardUserDefaults(nullptr);
        RunLoop::setMain(nullptr);
    }
    void connect(const std::vector<SceneSetup>& scenes) {
        for (auto& setup : scenes) {
            // Each setup gets its own application-role session; window chooses a window scene or a
            // plain scene, and scenes connect in list order.
            auto session = std::make_shared<UISceneSession>(UIWindowSceneSessionRoleApplication);
            std::shared_ptr<UIScene> scene =
                setup.window ? std::make_shared<UIWindowScene>(session) : std::make_shared<UIScene>(session);
            scene->setActivationState(setup.state);
            application_->connectScene(scene);
        }
    }
    MenuIOSView menu() const {
        // Built the same way as the app's menu, with the rating time defaulting to 0.
        return {AppStorage<std::int64_t>(0, SettingKey::lastRatingRequest),
                Binding<AppScreen>::constant(AppScreen::menu)};
    }
    std::optional<std::int64_t> stored() const {
        return storedInteger(*defaults_, SettingKey::lastRatingRequest);
    }
    NSUserDefaults& defaults() { return *defaults_; }
    // Runs what was posted; the review requests made meanwhile.
    int runPosted() {
        // Returns the change in the global request count across the drain, so earlier requests do
        // not count.
        int before = SKStoreReviewController::requestCount();
        loop_.runUntilIdle();
        return SKStoreReviewController::requestCount() - before;
    }
    // Drops both the global and the world's own reference, leaving the application alive only
    // where something else holds it.
    void releaseApplication() {
        UIApplication::setSharedApplication(nullptr);
        application_.reset();
    }

  private:
    TempFolder folder_;
    RunLoop loop_;
    std::shared_ptr<NSUserDefaults> defaults_;
    std::shared_ptr<UIApplication> application_;
};

// One window scene in the foreground and active, the setup under which a due check requests.
const std::vector<SceneSetup> activeWindow{{true, State::foregroundActive}};

struct CheckCase {
    const char* name;
    std::optional<std::int64_t> stored; // none: the key is absent
    double now;
    std::vector<SceneSetup> scenes;
    // requests is how many reviews the loop must run; storedAfter is the expected stored value,
    // none when the key stays absent.
    int requests;
    std::optional<std::int64_t> storedAfter;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class RatingCheck : public testing::TestWithParam<CheckCase> {};

} // namespace

TEST_P(RatingCheck, RequestsOnlyAfterMoreThanThirtyDaysAndRestartsTheClock) {
    const CheckCase& c = GetParam();
    RatingWorld world;
    world.connect(c.scenes);
    // With stored unset the key stays absent.
    if (c.stored) world.defaults().setInteger(*c.stored, SettingKey::lastRatingRequest);
    Clock::setCurrent(std::make_shared<SimulatedClock>(c.now));
    world.menu().checkRatingRequest();
    EXPECT_EQ(world.runPosted(), c.requests);
    EXPECT_EQ(world.stored(), c.storedAfter);
}

constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();

// Worked cases: a time 2,592,000 seconds old is not due, 2,592,001 is and stores T; T + 0.9 is
// stored as T and −5.9 as −5; with no scene, no active one, or a plain scene first among the
// active ones, nothing is requested yet the clock restarts at T; from min64 to T counts as due,
// from max64 to −T does not; a NaN clock changes nothing, and 1e300 stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingCheck,
    testing::Values(
        CheckCase{"absent_starts_the_clock", std::nullopt, T, activeWindow, 0, T},
        CheckCase{"zero_starts_the_clock", 0, T, activeWindow, 0, T},
        CheckCase{"truncates_toward_zero", std::nullopt, T + 0.9, activeWindow, 0, T},
        CheckCase{"truncates_negative_toward_zero", std::nullopt, -5.9, activeWindow, 0, -5},
        CheckCase{"within_thirty_days", T - 1000, T, activeWindow, 0, T - 1000},
        CheckCase{"exactly_thirty_days", T - thirtyDays, T, activeWindow, 0, T - thirtyDays},
        CheckCase{"one_second_more", T - thirtyDays - 1, T, activeWindow, 1, T},
        CheckCase{"stored_in_the_future", T + 100, T, activeWindow, 0, T + 100},
        CheckCase{"no_scene", T - thirtyDays - 1, T, {}, 0, T},
        CheckCase{"none_foreground_active",
                  T - thirtyDays - 1,
                  T,
                  {{true, State::foregroundInactive}, {true, State::background}, {true, State::unattached}},
                  0,
                  T},
        CheckCase{"first_active_is_not_a_window_scene",
                  T - thirtyDays - 1,
                  T,
                  {{false, State::foregroundActive}, {true, State::foregroundActive}},
                  0,
                  T},
        CheckCase{"first_active_window_after_inactive_one",
                  T - thirtyDays - 1,
                  T,
                  {{true, State::background}, {true, State::foregroundActive}},
                  1,
                  T},
        CheckCase{"elapsed_beyond_64_bits_forward", min64, T, activeWindow, 1, T},
        CheckCase{"elapsed_beyond_64_bits_backward", max64, -T, activeWindow, 0, max64},
        CheckCase{"clock_not_a_number", T - thirtyDays - 1, std::nan(""), activeWindow, 0,
                  T - thirtyDays - 1},
        CheckCase{"clock_beyond_64_bits", std::nullopt, 1e300, activeWindow, 0, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Rating, StoresTheTimeReadAfterThePostAndBeforeTheRequestRuns) {
    RatingWorld world;
    world.connect(activeWindow);
    world.defaults().setInteger(T - thirtyDays - 1, SettingKey::lastRatingRequest);
    // Each read advances one second, so the stored value shows which read was kept.
    Clock::setCurrent(std::make_shared<SteppingClock>(T));
    int before = SKStoreReviewController::requestCount();
    world.menu().checkRatingRequest();
    EXPECT_EQ(SKStoreReviewController::requestCount(), before) << "posted, not yet run";
    EXPECT_EQ(world.stored(), T + 1) << "the second reading, stored before the request runs";
    EXPECT_EQ(world.runPosted(), 1);
}

TEST(Rating, PostedRequestRunsAfterTheCallerReturnedAndHoldsItsScene) {
    RatingWorld world;
    world.connect(activeWindow);
    int before = SKStoreReviewController::requestCount();
    // The request is posted; the count stays unchanged until the loop runs.
    MenuIOSView::requestAppReview();
    EXPECT_EQ(SKStoreReviewController::requestCount(), before);
    world.releaseApplication(); // the scene now lives only in the posted task
    EXPECT_EQ(world.runPosted(), 1);
}

TEST(Rating, RequestWithoutAnApplicationDoesNothing) {
    RatingWorld world;
    // With no shared application, the request posts nothing that produces a review.
    world.releaseApplication();
    MenuIOSView::requestAppReview();
    EXPECT_EQ(world.runPosted(), 0);
}

TEST(Rating, FirstForegroundActiveSceneInEnumerationOrder) {
    RatingWorld world;
    world.connect({{true, State::foregroundInactive},
                   {false, State::background},
                   {false, State::foregroundActive},
                   {true, State::foregroundActive}});
    auto& scenes = UIApplication::sharedApplication()->connectedScenes();
    // Index 2 is the first foreground active scene, returned even though it is not a window scene;
    // an inactive scene plus a background one, or an empty list, yields null.
    EXPECT_EQ(MenuIOSView::firstForegroundActiveScene(scenes), scenes[2]);
    EXPECT_EQ(MenuIOSView::firstForegroundActiveScene({scenes[0], scenes[1]}), nullptr);
    EXPECT_EQ(MenuIOSView::firstForegroundActiveScene({}), nullptr);
}
