/*
 * Tests delayed calls, waits, the single instance and the day text of Vrel::Util in small worlds,
 * without the full scene. A caller object asks for a call that bumps a counter, and the tests step
 * frames by hand to see when it comes. Delays follow game time and belong to Util, not to the
 * caller. The other tests check that the record starts before other objects, that a second Util
 * does not take over, and that the day is written in two digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "alloc/AllocationCounter.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Util.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::FixedCalendar;
using testsupport::kFrameSeconds;
using testsupport::TempDataDir;

// Asks for a delayed call from its own object, then may be switched off.
class Caller final : public engine::Behaviour<Caller> {
public:
    int* calls = nullptr;
    void Ask(float delay) {
        // The pointer is copied to a local so the callback holds the counter and not the Caller,
        // and does not depend on the Caller when it runs.
        int* counter = calls;
        Vrel::Util::DelayedCall(delay, [counter] { ++*counter; });
    }
};

// Records, on its own first frame, whether the record's first frame ran already.
class FirstFrameProbe final : public engine::Behaviour<FirstFrameProbe> {
public:
    bool recordStarted = false;
    void Start() override {
        // Seven daily rewards are the sign that the record has run its own start, as the instance
        // alone could be set earlier.
        recordStarted = SaveManager::instance != nullptr && SaveManager::instance->getDailyReward.size() == 7;
    }
};

class UtilWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginLoad();
        world.CreateGameObject("Util").AddComponent<Vrel::Util>();
        caller = &world.CreateGameObject("Caller").AddComponent<Caller>();
        caller->calls = &calls;
        world.EndLoad();
        // One frame runs the first-frame work, so the tests begin with a Util that is ready to
        // take calls.
        world.Frame(kFrameSeconds);
    }

    engine::World world;
    Caller* caller = nullptr;
    int calls = 0;
};

TEST_F(UtilWorld, WaitsAndDelayedCallsOfEveryDurationKeepNothingBehind) {
    EXPECT_FLOAT_EQ(Vrel::Util::GetWaitForSeconds(1.0f).seconds, 1.0f);
    EXPECT_FLOAT_EQ(Vrel::Util::GetWaitForSeconds(0.5f).seconds, 0.5f);
    // Steps frames until the counter moves, so each call is over before the next begins. If the
    // call never came, this would loop forever.
    auto callAndWait = [this](float delay) {
        const int before = calls;
        caller->Ask(delay);
        while (calls == before)
            world.Frame(kFrameSeconds);
    };
    callAndWait(0.1f);  // warms the routine frames
    AllocationCounter allocations;
    // Each of the 20 rounds uses a new wait and a new delay, from 0.05 to 0.069 seconds. A cache
    // keyed by duration would grow here and show up in the count.
    for (int i = 0; i < 20; ++i) {
        Vrel::Util::GetWaitForSeconds(2.0f + 0.01f * static_cast<float>(i));
        callAndWait(0.05f + 0.001f * static_cast<float>(i));
    }
    EXPECT_EQ(allocations.count(), 0);
    // One call to warm up and 20 measured ones.
    EXPECT_EQ(calls, 21);
}

TEST_F(UtilWorld, DelayedCallRunsOnceAfterItsGameTimeDelay) {
    caller->Ask(1.0f);
    // At 60 frames a second, 55 frames are about 0.92 seconds, just short of the delay; ten more
    // make about 1.08. The last 120 show that it does not repeat.
    for (int i = 0; i < 55; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilWorld, DelayedCallStillRunsWhenItsCallerIsSwitchedOff) {
    caller->Ask(0.5f);
    // Switching an object off would stop routines of its own, so the call arriving anyway shows
    // that it runs elsewhere.
    caller->gameObject().SetActive(false);
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilWorld, DelayedCallStandsStillWhileTheClockIsStopped) {
    caller->Ask(0.5f);
    // The clock scale is global, so it is set back to 1 below. The 120 stopped frames must not
    // count towards the half second, and the 40 that follow are enough for it.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
}

TEST(UtilFirstFrame, TheRecordRunsBeforeEveryoneElse) {
    engine::World world;
    world.BeginLoad();
    // Created in the opposite order of their first frames.
    FirstFrameProbe& probe = world.CreateGameObject("Probe").AddComponent<FirstFrameProbe>();
    // The probe exists first, so creation order alone would start it before the record and fail
    // the check.
    world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.CreateGameObject("Util").AddComponent<Vrel::Util>();
    world.EndLoad();
    world.Frame(kFrameSeconds);
    EXPECT_TRUE(probe.recordStarted);
}

// The second Util is neither taken as the instance nor removed; its object can still be found
// after a frame.
TEST(UtilInstance, KeepsTheFirstAndDestroysNothing) {
    engine::World world;
    world.BeginLoad();
    Vrel::Util& first = world.CreateGameObject("Util").AddComponent<Vrel::Util>();
    world.CreateGameObject("Util2").AddComponent<Vrel::Util>();
    world.EndLoad();
    world.Frame(kFrameSeconds);
    EXPECT_EQ(Vrel::Util::instance, &first);
    EXPECT_NE(world.Find("Util2"), nullptr);
}

struct TodayCase {
    int day;
    const char* text;
};

class Today : public ::testing::TestWithParam<TodayCase> {};

TEST_P(Today, IsTheDayOfTheMonthInTwoDigits) {
    TempDataDir dir;
    engine::World world;
    // Today's date comes from the calendar handed over here, so the result does not depend on the
    // machine's clock.
    GameServices::Of(world).Open(dir.path(), "", FixedCalendar(2025, 5, GetParam().day));
    EXPECT_EQ(Vrel::Util::GetToday(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Days, Today,
                         ::testing::Values(TodayCase{5, "05"}, TodayCase{1, "01"}, TodayCase{31, "31"},
                                           TodayCase{10, "10"}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

}  // namespace
