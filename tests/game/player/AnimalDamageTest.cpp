#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// The default scene at stage 1; the mage gets on a mount and something strikes the mount's hitbox.
class AnimalDamageTest : public testsupport::StoredGameTest {
protected:
    // An attack object on the default layer, switched on where the mount stands.
    engine::GameObject& Strike(const engine::GameObject& mount, const char* tag, int power) {
        engine::GameObject& blow = world().CreateGameObject("Blow");
        blow.SetTag(tag);
        blow.transform().SetPosition(mount.transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f));
        blow.AddComponent<engine::SphereCollider>().isTrigger = true;
        blow.AddComponent<EnemyAttack>().power = power;
        return blow;
    }
};

struct StrikeCase {
    const char* mount;
    const char* tag;
    float lost;
};

TEST_F(AnimalDamageTest, EnemyAttacksOnAMountHitTheRider) {
    const StrikeCase cases[] = {
        {"horse", "EnemyAttack", 7.0f},
        {"bird", "EnemyAttack", 7.0f},
        {"horse", "Untagged", 0.0f},
    };
    Player& mage = *Player::instance;
    SaveManager::instance->autoPotion = false;
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(std::string(c.mount) + " " + c.tag);
        const bool bird = std::string(c.mount) == "bird";
        bird ? mage.Fly() : mage.Ride();
        Frames(2);
        const engine::GameObject& mount = bird ? mage.birdAni->gameObject() : mage.horseAni->gameObject();
        ASSERT_FALSE(mage.controller->enabled());  // the mage's own body takes no contacts while mounted
        const float before = mage.currentHp;
        engine::GameObject& blow = Strike(mount, c.tag, 7);
        Frames(2);
        EXPECT_FLOAT_EQ(before - mage.currentHp, c.lost);
        world().Destroy(blow);
        mage.Ride();  // either mount: the toggle sets the mage down
        Frames(1);
    }
}

}  // namespace
