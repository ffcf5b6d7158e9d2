/*
 * Runs one scenario over four caster bosses: the autopilot starts at the boss's stored stage,
 * meets it, outlasts it and plays on until the next stage's boss is active. The fixture takes the
 * stage from the test parameter and steps the pilot under frame limits. Boss and save state are
 * checked during play, then the log is searched for the boss's lines and their order, including
 * one act that marks this boss.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/CasterBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kSecond = 60;  // frames
constexpr int kFightLimit = 10 * 60 * kSecond;

struct CasterStage {
    const char* name;
    int stage;
    int dialogue;             // what the fall writes for the next stage's advance
    const char* signature;    // an act only this boss makes, which a long enough fight shows
};

// The stored road at a caster's stage, played by the autopilot alone until the next stage's boss comes.
class CasterStageTest : public testsupport::StoredGameTest, public ::testing::WithParamInterface<CasterStage> {
protected:
    int StoredStage() const override { return GetParam().stage; }
    void SetUp() override {
        StoredGameTest::SetUp();
        pilot = std::make_unique<app::Autopilot>(world(), out);
        // The component is looked up by its base type, so one fixture serves every row; a boss
        // that is not a CasterBoss gives null, and the failed assertion in SetUp keeps the test
        // body from running.
        boss = dynamic_cast<CasterBoss*>(GameManager::instance->BossOf(GetParam().stage)->GetComponent<DefaultBoss>());
        ASSERT_NE(boss, nullptr);
    }
    bool PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
        }
        return done();
    }

    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
    CasterBoss* boss = nullptr;
};

TEST_P(CasterStageTest, TheAutopilotMeetsTheBossOutlastsItsSkillsKillsItAndTheNextStageBegins) {
    const CasterStage& c = GetParam();
    ASSERT_TRUE(PlayUntil([this] { return boss->meetPlayer; }, 2 * 60 * kSecond)) << out.str();
    // A stuck stage is a boss that stays alive or a stage that never advances.
    ASSERT_TRUE(PlayUntil([this] { return !boss->isAlive; }, kFightLimit)) << out.str();
    // Read right after the fall, before another step can change the index.
    EXPECT_EQ(SaveManager::instance->dialogueIndex, c.dialogue);
    ASSERT_TRUE(PlayUntil([&c] { return SaveManager::instance->phase == c.stage + 1; }, 60 * kSecond)) << out.str();
    EXPECT_FALSE(boss->gameObject().activeSelf());
    engine::GameObject& next = *GameManager::instance->BossOf(c.stage + 1);
    ASSERT_TRUE(PlayUntil([&next] { return next.activeSelf(); }, 3 * kSecond)) << out.str();
    pilot->Step();

    const std::string text = out.str();
    char name[16];
    // Pads the stage to two digits as the log's names have it; stage 10 gives "boss10", so the
    // lines searched for start with "boss boss10".
    std::snprintf(name, sizeof(name), "boss%02d", c.stage);
    const std::string self = std::string("boss ") + name;
    const std::size_t meets = text.find(self + " meets the mage");
    // Finds the first such act, so the checks below ask that it came after the meeting and before
    // the fall.
    const std::size_t acts = text.find(self + " " + c.signature);
    const std::size_t falls = text.find(self + " falls");
    const std::size_t gone = text.find(self + " is gone");
    const std::size_t stage = text.find("stage " + std::to_string(c.stage + 1));
    ASSERT_NE(meets, std::string::npos) << text;
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(gone, std::string::npos) << text;
    ASSERT_NE(stage, std::string::npos) << text;
    EXPECT_LT(meets, falls);
    EXPECT_LT(falls, gone);
    // The new stage is ordered against the fall alone; whether it is logged before or after the
    // old boss is gone is left open.
    EXPECT_LT(falls, stage);
    // The log tells the boss's own acts as they come.
    ASSERT_NE(acts, std::string::npos) << text;
    EXPECT_LT(meets, acts);
    EXPECT_LT(acts, falls);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The Witch is the one row that expects an index other than -1 after the fall.
INSTANTIATE_TEST_SUITE_P(Casters, CasterStageTest,
                         ::testing::Values(CasterStage{"Necromancer", 10, -1, "marks the mage's ground"},
                                           CasterStage{"Medusa", 11, -1, "fires its laser"},
                                           CasterStage{"Witch", 12, 3, "looses a missile volley"},
                                           CasterStage{"Guardian", 13, -1, "drops blue markers"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
