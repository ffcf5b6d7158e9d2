/*
 * Plays one boss stage per parameter with the autopilot as the only player, and judges the run by
 * live game state as it goes and by the pilot's text log at the end. The test body stores the
 * record, then builds the world on that directory, then the pilot on that world, since each step
 * needs the one before. Every wait goes through one frame-stepping helper, whose limit turns a
 * stuck fight into a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/bosses/BossStatus.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr int kSecond = 60;  // frames
// Ten minutes at 60 frames a second: 10 * 60 * 60 = 36000 steps.
constexpr int kFightLimit = 10 * 60 * kSecond;

struct GroundStage {
    const char* name;
    int stage;
    bool slowsTheClock;
};

class StageBossFight : public ::testing::TestWithParam<GroundStage> {
protected:
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last: a limit of 180 allows 180 steps and 181 checks.
    bool PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
        }
        return done();
    }
    // Matches the whole event name, so "stage_1_clear" would not count for stage 16.
    int Logged(const std::string& name) {
        int count = 0;
        for (const std::string& event : GameServices::Of(game->world()).analytics()->Events())
            count += event == name ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order: the pilot goes before the stream and the world it
    // was given, and the directory goes last.
    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
};

// From a stored record at the boss's stage the autopilot alone meets the boss, fights it down (or a black
// hole carries it off) and goes on through the roulette into the next stage, whose boss appears; after the
// dragon of stage 19 that is the final boss.
TEST_P(StageBossFight, TheAutopilotFightsTheBossDownAndTheNextStageBegins) {
    const int stage = GetParam().stage;
    testsupport::StoreRecord(dir, [stage](SaveManager& record) { record.phase = stage; });
    game = std::make_unique<testsupport::SceneWorld>(dir);
    pilot = std::make_unique<app::Autopilot>(game->world(), out);
    engine::GameObject& bossObject = *GameManager::instance->BossOf(stage);
    // Guards the waits below, which dereference this optional at each check.
    ASSERT_TRUE(BossStatus::Of(bossObject).has_value());

    ASSERT_TRUE(PlayUntil([&bossObject] { return BossStatus::Of(bossObject)->meetPlayer; }, 3 * 60 * kSecond))
        << out.str();
    float slowest = 1.0f;  // the lowest running clock of the fight
    ASSERT_TRUE(PlayUntil(
        [&bossObject, &slowest] {
            const float clock = engine::Time::timeScale();
            // A clock of zero is skipped, or a pause would become the slowest value and satisfy
            // the golem's check without its hit. Sampling sits in the condition because that runs
            // before every step.
            if (clock > 0.0f && clock < slowest) slowest = clock;
            return !BossStatus::Of(bossObject)->isAlive;
        },
        kFightLimit))
        << out.str();
    // No boss dialogue follows: -1, or 0 after a dagger kill of the one-eyed giant.
    EXPECT_LE(SaveManager::instance->dialogueIndex, 0);
    EXPECT_GE(SaveManager::instance->dialogueIndex, -1);
    ASSERT_TRUE(PlayUntil([stage] { return SaveManager::instance->phase == stage + 1; }, 60 * kSecond)) << out.str();
    EXPECT_EQ(Logged("stage_" + std::to_string(stage) + "_clear"), 1);
    engine::GameObject& next = *GameManager::instance->BossOf(stage + 1);
    ASSERT_TRUE(PlayUntil([&next] { return next.activeSelf(); }, 3 * kSecond)) << out.str();
    EXPECT_FALSE(bossObject.activeSelf());

    // The wait above ends as soon as the state changes; one more step gives the pilot a frame to
    // log it before the text is copied.
    pilot->Step();
    const std::string text = out.str();
    const std::string name = bossObject.name();
    const std::size_t meets = text.find("boss " + name + " meets the mage");
    const std::size_t falls = text.find("boss " + name + " falls");
    const std::size_t gone = text.find("boss " + name + " is gone");
    const std::size_t appears = text.find("boss " + next.name() + " appears");
    // A missing line must stop the test here: npos is the largest size_t, so it would pass as the
    // later side of the comparisons below.
    ASSERT_NE(meets, std::string::npos) << text;
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(gone, std::string::npos) << text;
    ASSERT_NE(appears, std::string::npos) << text;
    EXPECT_LT(meets, falls);
    EXPECT_LT(falls, gone);
    EXPECT_LT(gone, appears);
    // The golem's ground hit slows the field to a tenth; nobody else's fight does.
    const bool struck = text.find("boss " + name + " strikes the ground: the clock slows") != std::string::npos;
    // Checked both ways: the line must be there for the golem and absent for the others.
    EXPECT_EQ(struck, GetParam().slowsTheClock) << text;
    if (GetParam().slowsTheClock) {
        EXPECT_LT(slowest, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(CloseFighters, StageBossFight,
                         ::testing::Values(GroundStage{"OrcKing", 2, false}, GroundStage{"OneEyed", 3, false},
                                           GroundStage{"SkeletonKing", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Bosses, StageBossFight,
                         ::testing::Values(GroundStage{"KingCobra", 14, false}, GroundStage{"Treant", 15, false},
                                           GroundStage{"GolemBoss", 16, true}, GroundStage{"QueenBee", 17, false},
                                           GroundStage{"BossWolf", 18, false}, GroundStage{"Dragon", 19, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
