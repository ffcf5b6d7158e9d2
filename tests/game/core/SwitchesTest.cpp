/*
 * Checks the helpers that switch a game object or a component on and off, each through an
 * engine::Ref and through a raw pointer. Switching an object reaches its children through the
 * hierarchy, while switching a component leaves its object active. Targets that are empty, null or
 * already destroyed must be passed over without a crash.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/Switches.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Switches, ShowObjectSwitchesTheObjectAndItsChildren) {
    engine::World world;
    engine::GameObject& parent = world.CreateGameObject("Panel");
    engine::GameObject& child = world.CreateGameObject("Label");
    child.transform().SetParent(&parent.transform());

    ShowObject(engine::Ref<engine::GameObject>(parent), false);
    EXPECT_FALSE(parent.activeSelf());
    // The child's own flag is not touched; it goes dark because its parent is off.
    EXPECT_FALSE(child.activeInHierarchy());
    ShowObject(&parent, true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Switches, EnableComponentLeavesItsObjectShown) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Blow");
    engine::SphereCollider& collider = object.AddComponent<engine::SphereCollider>();

    EnableComponent(engine::Ref<engine::SphereCollider>(collider), false);
    EXPECT_FALSE(collider.enabled());
    EXPECT_TRUE(object.activeSelf());
    EnableComponent(&collider, true);
    EXPECT_TRUE(collider.enabled());
}

TEST(Switches, TargetsNeverWiredOrAlreadyGoneAreLeftAlone) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Gone");
    const engine::Ref<engine::GameObject> gone(object);
    const engine::Ref<engine::SphereCollider> goneCollider(object.AddComponent<engine::SphereCollider>());
    world.Destroy(object);
    // The frame lets the destruction take effect, so both references point at something that is
    // gone when the helpers get them.
    world.Frame(kFrame);

    ShowObject(gone, true);
    ShowObject(engine::Ref<engine::GameObject>(), true);
    ShowObject(static_cast<engine::GameObject*>(nullptr), true);
    EnableComponent(goneCollider, true);
    // The empty reference and the null pointer use base types, so the calls also show that the
    // helper accepts more than one component type.
    EnableComponent(engine::Ref<engine::Collider>(), true);
    EnableComponent(static_cast<engine::Component*>(nullptr), true);
    EXPECT_FALSE(gone);
}

}  // namespace
