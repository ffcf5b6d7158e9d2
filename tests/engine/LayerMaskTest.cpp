/*
 * Checks the table of layer names, the masks built from it and the pairs of layers set to ignore
 * each other. These are reached through static calls, but each test makes a World first, since a
 * new World puts names and pairs back to their defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

TEST(LayerMask, DefaultNamesAndMasks) {
    World world;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit, so the result is 1 + 16 = 17.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "unknown"}), (1u << 0) | (1u << 4));
}

TEST(LayerMask, GameLayersTakeFreeIndicesOrTheirOwnPlace) {
    World world;
    // Index 3 has no name, yet added layers start at 8.
    EXPECT_EQ(LayerMask::AddLayer("Player"), 8);
    EXPECT_EQ(LayerMask::AddLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::AddLayer("Player"), 8);  // already there
    EXPECT_TRUE(LayerMask::DefineLayer(12, "Props"));
    EXPECT_FALSE(LayerMask::DefineLayer(13, "Props"));  // a name names one layer
    EXPECT_FALSE(LayerMask::DefineLayer(32, "Territory"));
    EXPECT_FALSE(LayerMask::DefineLayer(-1, "Territory"));
    // The two refused definitions left the name unused, so it takes the next free index after 8
    // and 9.
    EXPECT_EQ(LayerMask::AddLayer("Territory"), 10);
    EXPECT_EQ(LayerMask::GetMask({"Player", "Props"}), (1u << 8) | (1u << 12));
    // Indices 8 to 31 are 24 places and four are taken, so the first 20 of these names fill the
    // rest and the others find no room.
    for (int i = 0; i < 40; ++i)
        LayerMask::AddLayer("extra" + std::to_string(i));
    EXPECT_EQ(LayerMask::AddLayer("one too many"), -1);
}

TEST(LayerMask, EachWorldStartsWithTheDefaults) {
    {
        World first;
        LayerMask::AddLayer("Player");
        Physics::IgnoreLayerCollision(0, 8);
    }
    // The first World is gone by now, and neither its layer name nor its ignored pair may carry
    // over.
    World second;
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

TEST(LayerMask, IgnoredCollisionIsSymmetricAndCanBeUndone) {
    World world;
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    Physics::IgnoreLayerCollision(8, 40);  // out of range: nothing happens
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 40));
}

}  // namespace
