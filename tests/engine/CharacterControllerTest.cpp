/*
 * Drives a CharacterController from the physics step and checks where it ends up, what blocks it
 * and when it counts as grounded. SetUp puts the controller and a Mover on one object; a test
 * stores a lambda in the mover's step, and Steps then runs the fixture's Step, which leads to
 * FixedUpdate calling that lambda. The lambda has to be set before Steps runs, or the controller
 * just stays where it was put. Expected positions are therefore a move per step times the number
 * of steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/PhysicsFixture.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

// Runs a move from FixedUpdate, as a mover does in the physics step.
class Mover : public Behaviour<Mover> {
public:
    void FixedUpdate() override {
        // Calling an empty std::function throws, so a mover that was given no step skips the call.
        if (step) step(*GetComponent<CharacterController>());
    }
    std::function<void(CharacterController&)> step;
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        GameObject& object = Object("mage", {0, 0, 0});
        controller = &object.AddComponent<CharacterController>();
        mover = &object.AddComponent<Mover>();
    }
    Vector3 position() const { return controller->transform().position(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }

    CharacterController* controller = nullptr;
    Mover* mover = nullptr;
};

TEST_F(CharacterControllerTest, SimpleMoveFallsWithGrowingSpeedAndLandsOnTheGround) {
    controller->transform().SetPosition({0, 10, 0});
    mover->step = [](CharacterController& c) { c.SimpleMove({3, 50, 0}); };  // the vertical part is ignored
    // Three steps of 0.02 s fall 1 + 2 + 3 = 6 units of g * dt * dt, about 0.0235, and cover 0.18
    // along x.
    Steps(3);
    // Speed grows by g * dt each step: after n steps the fall is g dt^2 n(n+1)/2.
    const float dt = 0.02f;
    EXPECT_NEAR(position().y, 10.0f - 9.81f * dt * dt * 6.0f, 1e-4f);
    EXPECT_NEAR(position().x, 3.0f * dt * 3.0f, 1e-5f);
    EXPECT_FALSE(controller->isGrounded());

    // In the open 103 steps would fall about 21 units, so a start at 10 has surely landed.
    Steps(100);
    EXPECT_EQ(position().y, 0.0f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(controller->velocity().y, 0.0f, 1e-4f);  // gravity does not pile up while grounded
}

TEST_F(CharacterControllerTest, StandsOnTopOfAStaticBox) {
    Box("crate", {0, 0.5f, 0}, {4, 1, 4});
    controller->transform().SetPosition({0, 3, 0});
    mover->step = [](CharacterController& c) { c.SimpleMove({0, 0, 0}); };
    // The crate is 1 high around y = 0.5, so its top is at 1, and 60 steps are ample for the drop
    // of 2.
    Steps(60);
    EXPECT_NEAR(position().y, 1.0f, 2e-3f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, MoveIsStoppedByAWallButNotByTriggersOrIgnoredLayers) {
    const int player = LayerMask::AddLayer("Player");
    const int enemy = LayerMask::AddLayer("Enemy");
    controller->gameObject().SetLayer(player);
    Physics::IgnoreLayerCollision(player, enemy);
    Box("zone", {2, 1, 0}, {1, 4, 4}, true);
    Box("enemy body", {4, 1, 0}, {1, 4, 4}, false, enemy);
    Box("wall", {6, 1, 0}, {1, 4, 4});
    mover->step = [](CharacterController& c) { c.Move({0.25f, 0, 0}); };
    // Forty moves of 0.25 would reach x = 10. The zone spans 1.5 to 2.5 and the enemy body 3.5 to
    // 4.5, both passed; the wall's near face is at 5.5, where the controller stops one radius
    // short.
    Steps(40);
    EXPECT_NEAR(position().x, 5.5f - controller->radius, 1e-3f);
    EXPECT_NEAR(position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(controller->collisionFlags() & kCollidedSides);
}

TEST_F(CharacterControllerTest, MoveHasNoGravityAndSettingTheTransformMovesIt) {
    controller->transform().SetPosition({0, 30, 0});
    mover->step = [](CharacterController& c) { c.Move({0, 0, 0.1f}); };
    Steps(10);
    EXPECT_NEAR(position().y, 30.0f, 1e-5f);
    EXPECT_NEAR(position().z, 1.0f, 1e-4f);
    EXPECT_FALSE(controller->isGrounded());

    controller->transform().SetPosition({5, 0, 5});
    // The next move starts from the position just set, so z gains a single 0.1. At height 0 the
    // controller is grounded again, although Move adds no fall.
    Steps(1);
    EXPECT_NEAR(position().x, 5.0f, 1e-6f);
    EXPECT_NEAR(position().z, 5.1f, 1e-5f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, ItsOwnChildrenAndOtherControllersDoNotBlockIt) {
    GameObject& dagger = world.CreateGameObject("dagger", &controller->transform());
    dagger.transform().SetLocalPosition({0.6f, 1, 0});
    dagger.AddComponent<BoxCollider>();
    GameObject& other = Object("companion", {1.5f, 0, 0});
    other.AddComponent<CharacterController>();
    mover->step = [](CharacterController& c) { c.Move({0.1f, 0, 0}); };
    // The dagger sits ahead in the direction of the move and the companion stands at 1.5, so
    // reaching the full 20 * 0.1 = 2 means neither held it back.
    Steps(20);
    EXPECT_NEAR(position().x, 2.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
    controller->SetEnabled(false);
    // Called directly instead of through the mover, so that the return values can be checked.
    EXPECT_EQ(controller->Move({1, 0, 0}), kCollidedNone);
    EXPECT_FALSE(controller->SimpleMove({1, 0, 0}));
    EXPECT_EQ(position(), Vector3(0.0f));
}

}  // namespace
