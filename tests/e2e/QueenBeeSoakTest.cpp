#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/Autopilot.hpp"
#include "game/bosses/QueenBee.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kSecond = 60;  // frames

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
