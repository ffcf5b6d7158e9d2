#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kLastStage = 20;
constexpr float kRunLimit = 600.0f * 60.0f;  // game seconds

// A new game on a fresh data directory, played by the autopilot alone from the title to the run's restart.
TEST(WholeRun, ANewGamePlaysTheTutorialEveryStageAndTheEndingUntilTheRunStartsAgain) {
#if defined(__SANITIZE_ADDRESS__)
    // Three quarters of an hour of play under the sanitizers takes longer than every other test together;
    // the stage tests from stored records cover the same code there.
    GTEST_SKIP() << "a whole run is played by the release build";
#endif
    testsupport::TempDataDir dir;
    engine::World world;
    testsupport::BuildNewGame(world, dir, kSeed);

    std::ostringstream out;
    app::Autopilot pilot(world, out);
    while (SaveManager::instance->completeCount == 0 && engine::Time::time() < kRunLimit)
        pilot.Step();

    const std::string text = out.str();
    ASSERT_EQ(SaveManager::instance->completeCount, 1) << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
    // One line per stage, in order, each with its game time.
    std::size_t from = 0;
    for (int stage = 0; stage <= kLastStage; ++stage) {
        const std::string line = "  stage " + std::to_string(stage) + "\n";
        const std::size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "stage " << stage << "\n" << text.substr(from, 4000);
        from = at + line.size();
    }
    // The run starts again at the first stage.
    pilot.Step();
    EXPECT_EQ(SaveManager::instance->phase, 1);
    world.Quit();
}

}  // namespace
