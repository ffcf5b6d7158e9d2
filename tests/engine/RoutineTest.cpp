/*
 * Tests coroutine routines started on a Behaviour: when they resume, what stops them, and how
 * awaited children run. The routines of Runner add a word to steps at each stage, and the tests
 * advance the world in frames of 1/60 s and compare the record. A routine runs up to its first
 * wait inside StartRoutine itself, and later stretches run within world frames. Game-time waits
 * follow the time scale, while real-time waits do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

class Runner : public Behaviour<Runner> {
public:
    std::vector<std::string> steps;

    Routine Steps() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame");
        co_await WaitSeconds{0.5f};
        steps.push_back("half second");
    }

    Routine RealAndGame() {
        co_await WaitRealSeconds{0.1f};
        steps.push_back("real");
    }

    Routine GameOnly() {
        co_await WaitSeconds{0.1f};
        steps.push_back("game");
    }

    // The counter is held by reference across the wait, so the caller's variable must outlive the
    // routine.
    Routine Child(int& counter) {
        co_await NextFrame{};
        ++counter;
    }

    Routine Parent(int& counter) {
        co_await Child(counter);
        co_await Child(counter);
        steps.push_back("children done");
    }

    // Has no end of its own, so it shows whether something else stopped it. The first tick is
    // recorded at the start, before any frame.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }

    Routine ZeroWait() {
        co_await WaitSeconds{0.0f};
        steps.push_back("zero");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
    }
    World world;
    GameObject& object = world.CreateGameObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtStartThenFollowsWaits) {
    runner.StartRoutine(runner.Steps());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(runner.steps.size(), 2u);
    // The half-second wait begins in the first frame and takes 30 frames of 1/60 s, so after 29 it
    // is still pending and the next one ends it.
    Frames(29);
    EXPECT_EQ(runner.steps.size(), 2u);
    Frames(1);
    EXPECT_EQ(runner.steps.back(), "half second");
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtClockZeroWhileRealTimeRuns) {
    runner.StartRoutine(runner.GameOnly());
    runner.StartRoutine(runner.RealAndGame());
    Time::SetTimeScale(0.0f);
    // Half a second of real time passes, well over the 0.1 s wait, while game time does not move.
    Frames(30);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    // The game wait needs about 6 frames; the seventh leaves room for rounding.
    Frames(7);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ZeroWaitLastsOneFrameEvenAtClockZero) {
    Time::SetTimeScale(0.0f);
    runner.StartRoutine(runner.ZeroWait());
    EXPECT_TRUE(runner.steps.empty());
    Frames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"zero"}));
}

TEST_F(RoutineTest, StopsOnDeactivationButNotOnComponentDisable) {
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    Frames(2);
    // One tick from the start and one from each of the two frames: disabling the component did not
    // pause it.
    EXPECT_EQ(runner.steps.size(), 3u);
    EXPECT_TRUE(handle.IsRunning());

    object.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Activating the object again does not bring the routine back, so the count stays at 3.
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(runner.steps.size(), 3u);
    // Stopping a finished routine or a null handle is harmless.
    runner.StopRoutine(handle);
    runner.StopRoutine(RoutineHandle{});
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    object.SetActive(false);
    // The returned handle is empty, and the body is not entered even up to its first wait.
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    EXPECT_TRUE(runner.steps.empty());
}

TEST_F(RoutineTest, StopFromInsideFinishesTheStepAndNeverResumes) {
    // The handle is not known before the first step runs, so stop by name from inside.
    struct Named : Behaviour<Named> {
        std::vector<std::string> steps;
        Routine Body() {
            steps.push_back("before");
            // The name must already be known while the first step runs. Stopping does not cut the
            // step short; the code runs on to the next wait and stays there.
            StopRoutine("body");
            steps.push_back("rest of step");
            co_await NextFrame{};
            steps.push_back("never");
        }
    };
    auto& named = object.AddComponent<Named>();
    named.StartRoutine(named.Body(), "body");
    Frames(3);
    EXPECT_EQ(named.steps, (std::vector<std::string>{"before", "rest of step"}));
}

TEST_F(RoutineTest, AwaitedChildRoutinesRunInsideTheParent) {
    int counter = 0;
    RoutineHandle handle = runner.StartRoutine(runner.Parent(counter));
    // The first child ends in this frame, and the parent goes straight on to start the second,
    // which ends one frame later. If returning from a child cost a frame of its own, the counts
    // would lag.
    Frames(1);
    EXPECT_EQ(counter, 1);
    Frames(1);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"children done"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    world.Destroy(object);
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);  // would crash if the frame still resumed
}

TEST_F(RoutineTest, StoppedRoutineFramesAreReused) {
    // Each routine is stopped while waiting and no frame runs in between, so the count must drop
    // at the stop and not at a later update.
    for (int i = 0; i < 100; ++i) {
        RoutineHandle handle = runner.StartRoutine(runner.Forever());
        runner.StopRoutine(handle);
    }
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

}  // namespace
