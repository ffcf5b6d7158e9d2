/*
 * Covers the materials of renderers, the points of lines and trails, and the shadow distance kept
 * per world. Calling material() moves a renderer from the shared asset to a copy of its own, and
 * SetSharedMaterial() moves it back. The tests follow colours through both calls to show that
 * edits stay out of the asset. Trails lay down and age their points while the world runs frames,
 * so their tests move the object and then advance the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/LineRenderer.hpp"
#include "engine/fx/QualitySettings.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/fx/TrailRenderer.hpp"

using namespace engine;

namespace {

// Two bodies wearing one shared skin from the world's assets.
class RendererTest : public ::testing::Test {
protected:
    RendererTest()
        : skin(world.System<AssetRegistry>().CreateMaterial("Skin")),
          ice(world.System<AssetRegistry>().CreateMaterial("Ice")),
          first(world.CreateGameObject("first").AddComponent<SkinnedMeshRenderer>()),
          second(world.CreateGameObject("second").AddComponent<SkinnedMeshRenderer>()) {
        skin.SetColor(Color::green);
        skin.SetFloat("_Cutoff", 0.5f);
        ice.SetColor(Color::blue);
        ice.SetColor("_EmissionColor", Color::white);
        first.SetSharedMaterial(&skin);
        second.SetSharedMaterial(&skin);
    }
    // Declared before the references because members are initialised in declaration order, and the
    // others are all created from this world.
    World world;
    Material& skin;
    Material& ice;
    SkinnedMeshRenderer& first;
    SkinnedMeshRenderer& second;
};

TEST_F(RendererTest, OwnMaterialNeverChangesTheSharedAsset) {
    // The first call copies skin's current values, so the green and the cutoff are already there
    // before anything is edited.
    Material& own = first.material();
    EXPECT_EQ(own.color(), Color::green);
    EXPECT_FLOAT_EQ(own.GetFloat("_Cutoff"), 0.5f);
    own.SetColor(Color::red);
    own.SetColor("_EmissionColor", Color::yellow);

    EXPECT_EQ(skin.color(), Color::green);
    EXPECT_FALSE(skin.HasProperty("_EmissionColor"));
    EXPECT_EQ(second.sharedMaterial(), &skin);
    // Once the renderer uses its own copy, sharedMaterial() returns that copy and no longer the
    // asset.
    EXPECT_EQ(first.sharedMaterial(), &own);
    EXPECT_TRUE(first.UsesOwnMaterial());
    EXPECT_EQ(&first.material(), &own);  // made once, then reused
    EXPECT_EQ(world.System<AssetRegistry>().FindMaterial("Skin"), &skin);
}

TEST_F(RendererTest, PuttingOnAnotherMaterialRefillsTheSameOwnCopy) {
    Material& own = first.material();
    own.SetColor(Color::red);
    // Goes back to an asset, but the copy made earlier is kept for the next material() call.
    first.SetSharedMaterial(&ice);
    EXPECT_EQ(first.sharedMaterial(), &ice);
    EXPECT_FALSE(first.UsesOwnMaterial());

    Material& again = first.material();
    // The address is the same, yet the contents come from ice: the red set before the switch is
    // gone.
    EXPECT_EQ(&again, &own);
    EXPECT_EQ(again.color(), Color::blue);
    EXPECT_EQ(again.GetColor("_EmissionColor"), Color::white);
    again.SetColor(Color::clear);
    EXPECT_EQ(ice.color(), Color::blue);
}

// An enemy's first red flash asks for its own material in the middle of play: the copy was made with the
// renderer (and with its clones), so asking allocates nothing, and switching skins back and forth neither.
TEST_F(RendererTest, TheOwnCopyIsMadeAheadSoAskingForItAllocatesNothing) {
    // Cloning allocates, so it has to happen before the counter is created.
    GameObject& copy = world.Instantiate(first.gameObject());
    SkinnedMeshRenderer& cloned = *copy.GetComponent<SkinnedMeshRenderer>();
    // Uses the copy once and then changes the asset, so the later call on first tests refilling,
    // while cloned and second test a first use.
    first.material();
    first.SetSharedMaterial(&ice);
    const AllocationCounter allocations;
    cloned.material().SetColor(Color::red);
    second.material().SetColor(Color::red);
    first.material().SetColor(Color::red);
    first.SetSharedMaterial(&skin);
    first.material();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(skin.color(), Color::green);
}

TEST_F(RendererTest, CloneGetsItsOwnCopyOfTheOwnMaterial) {
    // The renderer is on its own copy when it is cloned, so the clone must start on one too, with
    // the same red but in a separate material.
    first.material().SetColor(Color::red);
    GameObject& copy = world.Instantiate(first.gameObject());
    auto* cloned = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_TRUE(cloned->UsesOwnMaterial());
    EXPECT_NE(&cloned->material(), &first.material());
    EXPECT_EQ(cloned->material().color(), Color::red);
    cloned->material().SetColor(Color::yellow);
    EXPECT_EQ(first.material().color(), Color::red);

    // Here material() was never called on second, so its clone keeps pointing at the shared asset.
    GameObject& plain = world.Instantiate(second.gameObject());
    EXPECT_EQ(plain.GetComponent<SkinnedMeshRenderer>()->sharedMaterial(), &skin);
}

TEST_F(RendererTest, SlotsOutOfRangeAreSafe) {
    MeshRenderer& hat = world.CreateGameObject("hat").AddComponent<MeshRenderer>();
    EXPECT_EQ(hat.sharedMaterial(), nullptr);
    EXPECT_EQ(hat.material().color(), Color::white);  // an empty slot gets a plain white copy
    // A renderer keeps at least one slot, so a count of 0 becomes 1.
    hat.SetMaterialCount(0);
    EXPECT_EQ(hat.materialCount(), 1);
    hat.SetMaterialCount(2);
    hat.SetSharedMaterialAt(1, &ice);
    // Only slots 0 and 1 exist. Writing past them is ignored, and reading outside them gives null.
    hat.SetSharedMaterialAt(7, &skin);
    EXPECT_EQ(hat.SharedMaterialAt(1), &ice);
    EXPECT_EQ(hat.SharedMaterialAt(-1), nullptr);
    EXPECT_EQ(hat.MaterialAt(2), nullptr);
    EXPECT_EQ(hat.MaterialAt(1)->color(), Color::blue);
    EXPECT_EQ(world.System<AssetRegistry>().FindMaterial("Gold"), nullptr);
    // The registry holds just Skin and Ice at 0 and 1. The copies made for hat are not added to
    // it.
    EXPECT_EQ(world.System<AssetRegistry>().MaterialAt(2), nullptr);
}

TEST(LineRendererTest, PointsOutOfRangeAreIgnoredAndWidthRunsStartToEnd) {
    World world;
    auto& line = world.CreateGameObject("laser").AddComponent<LineRenderer>();
    const Vector3 points[] = {{0, 0, 0}, {0, 0, 5}};
    line.SetPositions(points);
    // Two points leave 0 and 1 as valid indices, so neither of these writes may change or extend
    // the line. Reading out of range returns the zero vector.
    line.SetPosition(2, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 5));
    EXPECT_EQ(line.GetPosition(5), Vector3(0.0f));
    // A negative count is treated as zero and clears the line.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
    line.startWidth = 0.15f;
    line.endWidth = 2.0f;
    EXPECT_FLOAT_EQ(line.WidthAt(0.0f), 0.15f);
    EXPECT_FLOAT_EQ(line.WidthAt(1.0f), 2.0f);
}

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() : trail(world.CreateGameObject("trail").AddComponent<TrailRenderer>()) {
        trail.time = 0.5f;
        trail.minVertexDistance = 0.5f;
    }
    // The move comes before the frame so that the trail sees the new position during that same 0.1
    // s step.
    void MoveAndFrame(float dz) {
        trail.transform().Translate({0.0f, 0.0f, dz});
        world.Frame(0.1f);
    }
    World world;
    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, DropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    // Points land at z = 1, 2 and 3. The origin gets none because no frame ran there, and index 0
    // is the oldest.
    for (int i = 0; i < 3; ++i)
        MoveAndFrame(1.0f);
    MoveAndFrame(0.2f);  // closer than the minimum spacing: no point
    EXPECT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 1));
    EXPECT_EQ(trail.GetPosition(9), Vector3(0.0f));

    // The points were laid at about 0.1, 0.2 and 0.3 s. After the 0.2 move and three more frames
    // the clock is near 0.7 s, making them 0.6, 0.5 and 0.4 s old. Ageing goes on while nothing
    // new is emitted.
    trail.emitting = false;
    for (int i = 0; i < 3; ++i)
        MoveAndFrame(1.0f);
    EXPECT_EQ(trail.positionCount(), 1);  // only the newest is younger than 0.5 s
    MoveAndFrame(1.0f);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(TrailRendererTest, ClearRemovesEveryPoint) {
    for (int i = 0; i < 3; ++i)
        MoveAndFrame(1.0f);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    // Clearing leaves the trail emitting, so the next move lays a point again.
    MoveAndFrame(1.0f);
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST(QualitySettingsTest, ShadowDistanceBelongsToTheCurrentWorld) {
    {
        World world;
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), QualitySettings::kDefaultShadowDistance);
        QualitySettings::SetShadowDistance(2000.0f);
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 2000.0f);
        // Negative distances are raised to 0.
        QualitySettings::SetShadowDistance(-1.0f);
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 0.0f);
    }
    // The first world ended with its scope, and its setting must not carry over to this one.
    World fresh;
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), QualitySettings::kDefaultShadowDistance);
}

}  // namespace
