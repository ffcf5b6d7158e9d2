/*
 * Plays a stored game at stage 1 through the autopilot alone and checks that the Jester is met,
 * falls and gives way to the boss of stage 2. The fixture builds the world first, then a pilot
 * that logs into `out`, and the test steps it from one condition to the next, each with its own
 * frame limit. Game state is read between the phases, and the order of events is read from the log
 * once play is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/bosses/JesterBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kSecond = 60;  // frames
constexpr int kFightLimit = 8 * 60 * kSecond;

// The stored road at stage 1, the Jester waiting in the Human land, played by the autopilot alone.
class BossStage : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        // The base SetUp has to come first, because `world()` is handed to the pilot here.
        pilot = std::make_unique<app::Autopilot>(world(), out);
        jester = GameManager::instance->BossOf(1)->GetComponent<JesterBoss>();
        ASSERT_NE(jester, nullptr);
    }
    // Steps until `done` holds; false when the limit comes first.
    bool PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
        }
        // The condition is tested before each step, so this last test covers the state after the
        // final one.
        return done();
    }
    int Logged(const char* name) {
        const auto& events = GameServices::Of(world()).analytics()->Events();
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // Declared ahead of `pilot`, which writes into it, so that it is destroyed after the pilot.
    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
    JesterBoss* jester = nullptr;
};

TEST_F(BossStage, TheAutopilotMeetsTheJesterKillsItAndTheNextStagesBossComesASecondAfterTheAdvance) {
    ASSERT_TRUE(PlayUntil([this] { return jester->meetPlayer; }, 2 * 60 * kSecond)) << out.str();
    // With boss animations on, the meeting holds the clock.
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(jester->freeLookCamera->gameObject().activeSelf());

    ASSERT_TRUE(PlayUntil([this] { return !jester->isAlive; }, kFightLimit)) << out.str();
    EXPECT_EQ(SaveManager::instance->dialogueIndex, -1);

    ASSERT_TRUE(PlayUntil([] { return SaveManager::instance->phase == 2; }, 60 * kSecond)) << out.str();
    const float advancedAt = engine::Time::unscaledTime();
    EXPECT_EQ(Logged("stage_1_clear"), 1);
    EXPECT_FALSE(jester->gameObject().activeSelf());
    engine::GameObject& next = *GameManager::instance->BossOf(2);
    ASSERT_TRUE(PlayUntil([&next] { return next.activeSelf(); }, 3 * kSecond)) << out.str();
    // The tolerance is two and a half frames, about 0.042 seconds, on either side of one second.
    EXPECT_NEAR(engine::Time::unscaledTime() - advancedAt, 1.0f, 2.5f / kSecond);

    pilot->Step();
    const std::string text = out.str();
    const std::size_t meets = text.find("boss boss01 meets the mage");
    const std::size_t falls = text.find("boss boss01 falls");
    const std::size_t gone = text.find("boss boss01 is gone");
    const std::size_t stage = text.find("stage 2");
    const std::size_t appears = text.find("boss boss02 appears");
    // A missing line gives npos, the largest size_t, which would pass as the right side of
    // EXPECT_LT; hence these checks come before the comparisons.
    ASSERT_NE(meets, std::string::npos) << text;
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(gone, std::string::npos) << text;
    EXPECT_LT(meets, falls);
    EXPECT_LT(falls, gone);
    ASSERT_NE(stage, std::string::npos) << text;
    ASSERT_NE(appears, std::string::npos) << text;
    EXPECT_LT(gone, appears);
    EXPECT_LT(stage, appears);
}

}  // namespace
