#include <gtest/gtest.h>

#include <string>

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
        int* counter = calls;
        Vrel::Util::DelayedCall(delay, [counter] { ++*counter; });
    }
};

// Records, on its own first frame, what the utility's and the record's first frames left behind.
class FirstFrameProbe final : public engine::Behaviour<FirstFrameProbe> {
public:
    std::size_t cachedWaits = 0;
    bool recordStarted = false;
    void Start() override {
        cachedWaits = Vrel::Util::_second.size();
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
        world.Frame(kFrameSeconds);
    }

    engine::World world;
    Caller* caller = nullptr;
    int calls = 0;
};

TEST_F(UtilWorld, HandsOutOneWaitObjectPerDuration) {
    const engine::WaitSeconds& one = Vrel::Util::GetWaitForSeconds(1.0f);
    EXPECT_EQ(&Vrel::Util::GetWaitForSeconds(1.0f), &one);
    EXPECT_FLOAT_EQ(one.seconds, 1.0f);
    const engine::WaitSeconds& half = Vrel::Util::GetWaitForSeconds(0.5f);
    EXPECT_NE(&half, &one);
    EXPECT_FLOAT_EQ(half.seconds, 0.5f);
}

TEST_F(UtilWorld, DelayedCallRunsOnceAfterItsGameTimeDelay) {
    caller->Ask(1.0f);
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
    caller->gameObject().SetActive(false);
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilWorld, DelayedCallStandsStillWhileTheClockIsStopped) {
    caller->Ask(0.5f);
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrameSeconds);
    EXPECT_EQ(calls, 1);
}

TEST(UtilFirstFrame, RunsBeforeTheRecordWhichRunsBeforeEveryoneElse) {
    engine::World world;
    world.BeginLoad();
    // Created in the opposite order of their first frames.
    FirstFrameProbe& probe = world.CreateGameObject("Probe").AddComponent<FirstFrameProbe>();
    world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.CreateGameObject("Util").AddComponent<Vrel::Util>();
    world.EndLoad();
    Vrel::Util::GetWaitForSeconds(42.0f);  // a stale entry that the utility's first frame clears
    world.Frame(kFrameSeconds);
    EXPECT_TRUE(probe.recordStarted);
    EXPECT_EQ(probe.cachedWaits, 2u);  // only the record's two play-time waits
}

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
    GameServices::Of(world).Open(dir.path(), "", FixedCalendar(2025, 5, GetParam().day));
    EXPECT_EQ(Vrel::Util::GetToday(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Days, Today,
                         ::testing::Values(TodayCase{5, "05"}, TodayCase{1, "01"}, TodayCase{31, "31"},
                                           TodayCase{10, "10"}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

}  // namespace
