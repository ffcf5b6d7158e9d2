#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <streambuf>

#include "alloc/AllocationCounter.hpp"
#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "support/GameTestWorld.hpp"

namespace {

// Swallows what the autopilot prints, keeping nothing.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr int kWarmFrames = 600;
constexpr double kMeasuredSeconds = 10.0 * 60.0;
constexpr long long kFrameBound = 3 * 60 * 60 * 10;  // menus stop the clock; real time stops the test

// A new game played by the autopilot the way the game's own loop runs it: a frame, then the work kept for
// between frames (members and buffers made ahead). Once the first 600 frames have passed, ten minutes of game
// time allocate nothing inside the frames: the tutorial's end, the first save, stages, bosses, companions,
// cards, fever, adverts and the roulette included.
TEST(SteadyPlay, TenGameMinutesOfAutopilotPlayAfterTheFirst600FramesAllocateNothing) {
    const testsupport::TempDataDir dir;
    engine::World world;
    testsupport::BuildNewGame(world, dir);
    NullBuffer sink;
    std::ostream out(&sink);
    app::Autopilot pilot(world, out);

    for (int frame = 0; frame < kWarmFrames; ++frame) {
        pilot.Step();
        world.BetweenFrames();
    }
    const double end = engine::Time::time() + kMeasuredSeconds;
    std::int64_t allocations = 0;
    for (long long frame = 0; frame < kFrameBound && engine::Time::time() < end; ++frame) {
        const AllocationCounter counter;
        pilot.Step();
        allocations += counter.count();
        world.BetweenFrames();
    }

    EXPECT_GE(engine::Time::time(), end);
    EXPECT_EQ(allocations, 0);
    world.Quit();
}

}  // namespace
