/*
 * Builds a boss that adds nothing to DefaultBoss but access to two members, and checks how the
 * base resets itself and where it aims with no target. MakeBoss assembles the object while it is
 * switched off, so that the boss first comes to life with its companion components and full health
 * in place. The reset test then spoils the state, switches the object off and on, and expects the
 * starting values back.
 */
#include <gtest/gtest.h>

#include "BossFight.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/player/Player.hpp"

namespace bosstest {
namespace {

// A boss class that keeps the base's own reset and shows where its attacks aim.
class PlainBoss final : public engine::Behaviour<PlainBoss, DefaultBoss> {
public:
    using DefaultBoss::AimPoint;
    using DefaultBoss::SenseTarget;
};

class BaseBoss : public BossFight {
protected:
    PlainBoss& MakeBoss(const engine::Vector3& at) {
        engine::GameObject& body = world().CreateGameObject("PlainBoss");
        // Activation has to come last: currentHp is expected to equal the fullHp of 300 as soon as
        // MakeBoss returns.
        body.SetActive(false);
        body.transform().SetPosition(at);
        body.AddComponent<engine::PathAgent>();
        body.AddComponent<engine::DestinationSetter>();
        engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
        sensor.radius = 1.0f;
        sensor.detectedLayers = engine::LayerMask::GetMask({"Player"});
        PlainBoss& boss = body.AddComponent<PlainBoss>();
        boss.fullHp = 300.0f;
        body.SetActive(true);
        return boss;
    }
};

TEST_F(BaseBoss, TheBasesOwnResetPutsTheBossBackWhereItWasMadeAtFullHealth) {
    const engine::Vector3 home{40.0f, 0.0f, 40.0f};
    PlainBoss& boss = MakeBoss(home);
    EXPECT_TRUE(boss.isAlive);
    EXPECT_EQ(boss.currentHp, 300.0f);
    EXPECT_FALSE(boss.pathAgent->canMove);

    boss.transform().SetPosition({45.0f, 0.0f, 41.0f});
    boss.currentHp = 10.0f;
    boss.isAlive = false;
    boss.gameObject().SetActive(false);
    // Disabled while the object is off, so it takes the reset at the next activation to turn it on
    // again.
    boss.aIDestination->SetEnabled(false);
    boss.gameObject().SetActive(true);
    EXPECT_EQ(boss.transform().position(), home);
    EXPECT_EQ(boss.currentHp, 300.0f);
    EXPECT_TRUE(boss.isAlive);
    EXPECT_TRUE(boss.pathAgent->enabled());
    EXPECT_TRUE(boss.aIDestination->enabled());
}

// Attacks read the target when they go off; with none sensed they aim at the mage.
TEST_F(BaseBoss, AnAttackWithNoTargetAimsAtTheMage) {
    PlainBoss& boss = MakeBoss({40.0f, 0.0f, 40.0f});
    Frames(1);
    boss.SenseTarget();
    // With a sensed target the next check would say nothing about the fallback.
    ASSERT_FALSE(boss.target);
    EXPECT_EQ(boss.AimPoint(), Player::instance->transform().position());
}

}  // namespace
}  // namespace bosstest
