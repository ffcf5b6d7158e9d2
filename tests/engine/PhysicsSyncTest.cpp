#include <gtest/gtest.h>

#include <vector>

#include "engine/PhysicsFixture.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

// Moves one object in Update, so each frame has exactly one moved collider.
class Mover : public Behaviour<Mover> {
public:
    void Update() override { transform().Translate(Vector3(0.01f, 0, 0), Space::World); }
};

class PhysicsSyncTest : public PhysicsFixture {
protected:
    // A field of still colliders that no query or step should ever need to read again.
    void StillField(int count) {
        for (int i = 0; i < count; ++i)
            Box("still", {static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f}, Vector3(1.0f));
    }
    std::uint64_t Reads() { return physics().shapeReadCount(); }
    std::uint64_t Syncs() { return physics().syncCount(); }
};

TEST_F(PhysicsSyncTest, AStepReadsOnlyWhatMovedAndStillFramesReadNothing) {
    StillField(100);
    SphereCollider& walker = Sphere("walker", {-5, 0, 0}, 0.5f, true);
    Step();
    const std::uint64_t afterFirst = Reads();

    walker.transform().SetPosition({-4, 0, 0});
    Step();
    EXPECT_EQ(Reads() - afterFirst, 1u);

    // Nothing moves: steps, sensor refreshes and queries in every phase read no shape and sync at most
    // once a step for the settings.
    const std::uint64_t reads = Reads();
    const std::uint64_t syncs = Syncs();
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_TRUE(Physics::Raycast({-20, 0, 0}, {1, 0, 0}).has_value());
    }
    EXPECT_EQ(Reads(), reads);
    EXPECT_EQ(Syncs() - syncs, 10u);
}

TEST_F(PhysicsSyncTest, QueriesInEveryPhaseSyncOnlyAfterSomethingMoved) {
    StillField(50);
    Object("mover", {-10, 0, 0}).AddComponent<Mover>();
    Sphere("moved", {-10, 0, 0}, 0.5f).gameObject().transform().SetParent(&world.Find("mover")->transform());
    Step();
    Physics::SyncTransforms();
    const std::uint64_t reads = Reads();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_TRUE(Physics::Raycast({-30, 0, 0}, {1, 0, 0}).has_value());
        EXPECT_TRUE(Physics::Raycast({-30, 0, 0}, {1, 0, 0}).has_value());  // same phase: no second sync
    }
    // The child rides on its moving parent and is read once a frame, in the step or the first query.
    EXPECT_EQ(Reads() - reads, 5u);
}

TEST_F(PhysicsSyncTest, ChangesWithoutAMoveAreSeenAtTheNextStep) {
    SphereCollider& zone = Sphere("zone", {0, 0, 0}, 0.5f, true);
    ContactCounter& touches = zone.gameObject().AddComponent<ContactCounter>();
    SphereCollider& other = Sphere("other", {2, 0, 0}, 0.5f);
    Step();
    EXPECT_EQ(touches.enters, 0);

    zone.radius = 1.6f;  // an edited collider, not moved
    Step();
    EXPECT_EQ(touches.enters, 1);

    other.gameObject().SetLayer(1);  // "TransparentFX"
    Physics::IgnoreLayerCollision(0, 1);
    Step();
    EXPECT_EQ(touches.exits, 1);

    Physics::IgnoreLayerCollision(0, 1, false);
    other.center = Vector3(5, 0, 0);
    Step();
    EXPECT_EQ(touches.enters, 1);  // the collider moved away with its centre
    other.center = Vector3(0.0f);
    Step();
    EXPECT_EQ(touches.enters, 2);
}

TEST_F(PhysicsSyncTest, AParentsMoveCarriesItsChildrensColliders) {
    SphereCollider& zone = Sphere("zone", {10, 0, 0}, 0.5f, true);
    ContactCounter& touches = zone.gameObject().AddComponent<ContactCounter>();
    GameObject& rider = Object("rider", {0, 0, 0});
    GameObject& hand = Object("hand", {0, 0, 0});
    hand.transform().SetParent(&rider.transform());
    hand.AddComponent<SphereCollider>().center = Vector3(1, 0, 0);
    Step();
    rider.transform().SetPosition({9, 0, 0});  // only the parent's transform changes
    Step();
    EXPECT_EQ(touches.enters, 1);
    rider.transform().SetLocalScale(Vector3(0.1f));  // the hand shrinks toward the rider
    Step();
    EXPECT_EQ(touches.exits, 1);
}

}  // namespace
