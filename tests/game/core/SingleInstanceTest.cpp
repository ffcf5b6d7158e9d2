/*
 * Checks, for seven component types in turn, that the static instance pointer stays on the first
 * copy in a world, that a second copy's object is gone after a frame, and that the pointer is null
 * once the world is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Database.hpp"
#include "game/core/DialogueStorage.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"

namespace {

template <class Manager>
class SingleManager : public ::testing::Test {};

using Managers = ::testing::Types<SaveManager, AudioManager, GameManager, Database, DialogueStorage, UIManager, Player>;
TYPED_TEST_SUITE(SingleManager, Managers);

TYPED_TEST(SingleManager, ASecondCopyDestroysItsOwnObjectAndTheFirstClearsTheFieldWhenItGoes) {
    {
        engine::World world;
        world.BeginLoad();
        TypeParam& first = world.CreateGameObject("First").AddComponent<TypeParam>();
        world.CreateGameObject("Second").AddComponent<TypeParam>();
        world.EndLoad();
        EXPECT_EQ(TypeParam::instance, &first);
        world.Frame(testsupport::kFrameSeconds);
        EXPECT_EQ(world.Find("Second"), nullptr);
        EXPECT_NE(world.Find("First"), nullptr);
        EXPECT_EQ(TypeParam::instance, &first);
    }
    // Read outside the inner scope because the world dies at its closing brace; by then first
    // refers to a destroyed component, so only null is compared.
    EXPECT_EQ(TypeParam::instance, nullptr);
}

}  // namespace
