#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/BossStatus.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/bosses/QueenBee.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kSecond = 60;  // frames
constexpr int kFightLimit = 12 * 60 * kSecond;

struct BeastStage {
    const char* name;
    int stage;
    const char* boss;  // its object's name in the log
    const char* next;
};

// A stored road at a beast's stage, played by the autopilot alone until the next stage's boss comes.
class BeastBossStage : public testsupport::StoredGameTest, public ::testing::WithParamInterface<BeastStage> {
protected:
    int StoredStage() const override { return GetParam().stage; }
    void SetUp() override {
        StoredGameTest::SetUp();
        pilot = std::make_unique<app::Autopilot>(world(), out);
    }
    // Steps until `done` holds; false when the limit comes first. `each` runs after every step.
    bool PlayUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
            if (each) each();
        }
        return done();
    }

    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
};

TEST_P(BeastBossStage, TheAutopilotFightsTheBeastUntilItFallsAndTheNextStageBegins) {
    const BeastStage& c = GetParam();
    const engine::GameObject& boss = *GameManager::instance->BossOf(c.stage);
    ASSERT_TRUE(BossStatus::Of(boss).has_value());
    const auto fallen = [&boss] {
        const std::optional<BossStatus> status = BossStatus::Of(boss);
        return status.has_value() && !status->isAlive;
    };
    // The called bees stay within the pool's bound however long the fight takes.
    int mostBees = 0;
    const auto countBees = [&mostBees] { mostBees = std::max(mostBees, ObjectPooler::instance->MemberCount("Bee")); };
    ASSERT_TRUE(PlayUntil(fallen, kFightLimit, countBees)) << out.str();
    EXPECT_EQ(SaveManager::instance->dialogueIndex, -1);
    EXPECT_LE(mostBees, ObjectPooler::kMaxSpawnMembers);

    ASSERT_TRUE(PlayUntil([&c] { return SaveManager::instance->phase == c.stage + 1; }, 60 * kSecond)) << out.str();
    const engine::GameObject& next = *GameManager::instance->BossOf(c.stage + 1);
    ASSERT_TRUE(PlayUntil([&next] { return next.activeSelf(); }, 3 * kSecond)) << out.str();
    EXPECT_FALSE(boss.activeSelf());

    pilot->Step();
    const std::string text = out.str();
    const std::string name = c.boss;
    const std::size_t meets = text.find("boss " + name + " meets the mage");
    // A beast a black hole carries off falls into it; its stage goes on all the same.
    const std::size_t falls = text.find("boss " + name + " falls");
    const std::size_t gone = text.find("boss " + name + " is gone");
    const std::size_t appears = text.find(std::string("boss ") + c.next + " appears");
    ASSERT_NE(meets, std::string::npos) << text;
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(gone, std::string::npos) << text;
    ASSERT_NE(appears, std::string::npos) << text;
    EXPECT_LT(meets, falls);
    EXPECT_LT(falls, gone);
    EXPECT_LT(gone, appears);
}

INSTANTIATE_TEST_SUITE_P(Beasts, BeastBossStage,
                         ::testing::Values(BeastStage{"QueenBee", 17, "boss17", "boss18"},
                                           BeastStage{"BossWolf", 18, "boss18", "boss19"},
                                           BeastStage{"Dragon", 19, "boss19", "boss20"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten minutes against a queen that does not fall, the mage kept standing: its calls never grow the bee
// pool past its bound, and nothing breaks.
class QueenSoak : public testsupport::StoredGameTest {
protected:
    int StoredStage() const override { return 17; }
};

TEST_F(QueenSoak, TenMinutesOfCallsKeepTheBeePoolBounded) {
    std::ostringstream out;
    app::Autopilot pilot(world(), out);
    QueenBee* queen = GameManager::instance->BossOf(17)->GetComponent<QueenBee>();
    ASSERT_NE(queen, nullptr);
    int mostBees = 0;
    for (int i = 0; i < 10 * 60 * kSecond; ++i) {
        queen->hp = queen->fullHp;
        Player& mage = *Player::instance;
        mage.currentHp = mage.fullHp;
        pilot.Step();
        mostBees = std::max(mostBees, ObjectPooler::instance->MemberCount("Bee"));
    }
    EXPECT_TRUE(queen->isAlive);
    EXPECT_TRUE(queen->meetPlayer);
    EXPECT_EQ(SaveManager::instance->phase, 17);
    EXPECT_GT(mostBees, 20);
    EXPECT_LE(mostBees, ObjectPooler::kMaxSpawnMembers);
}

}  // namespace
