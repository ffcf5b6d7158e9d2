/*
 * Checks the static Physics queries against small scenes built with the fixture's helpers. Many
 * tests cast from the origin along x and compare the name of the collider hit, with NameOf turning
 * a miss into "none". Colliders can be queried as soon as they are created, so most scenes need no
 * physics step, while a later move is passed on with SyncTransforms. The last test builds a random
 * field and compares the grid walk with a ray test against each collider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/PhysicsFixture.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        propsLayer = LayerMask::AddLayer("Props");
        groundLayer = LayerMask::AddLayer("TargetGround");
    }
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit && hit->collider ? hit->collider->gameObject().name() : "none";
    }
    int propsLayer = -1;
    int groundLayer = -1;
};

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
    // Boxes of size 1 centred at 3, 6 and 9 have their near faces at 2.5, 5.5 and 8.5.
    Box("near prop", {3, 0, 0}, {1, 1, 1}, false, propsLayer);
    Box("ground", {6, 0, 0}, {1, 1, 1}, false, groundLayer);
    Box("far prop", {9, 0, 0}, {1, 1, 1}, false, propsLayer);

    const auto any = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(NameOf(any), "near prop");
    EXPECT_NEAR(any->distance, 2.5f, 1e-5f);
    EXPECT_NEAR(Distance(any->point, Vector3(2.5f, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(any->normal, Vector3(-1, 0, 0)), 0.0f, 1e-5f);
    // The mask lets the ray pass through the nearer prop and reach the ground box.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, kInfinity, LayerMask::GetMask({"TargetGround"}))),
              "ground");
    // The limit of 2.4 ends just short of the face at 2.5.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.4f)), "none");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {-1, 0, 0})), "none");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryLeavesThemOut) {
    // The trigger's surface is at 3 - 1 = 2, in front of the wall's face at 5.5, so it wins
    // whenever triggers take part.
    Sphere("zone", {3, 0, 0}, 1, true);
    Box("wall", {6, 0, 0}, {1, 1, 1});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "zone");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, kInfinity, kAllLayers, QueryTriggers::Ignore)), "wall");
}

TEST_F(RaycastTest, StartingInsideAColliderFindsWhatLiesBeyond) {
    // A ground probe from height 0 inside a territory volume must find the volume below it, not the one
    // it starts in.
    Box("volume", {0, 0, 0}, {10, 10, 10});
    // Its top face is at -7, while the ray leaves the volume at -5. Reporting that exit face would
    // give "volume" instead.
    Box("below", {0, -8, 0}, {2, 2, 2});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 999.0f)), "below");
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedByDefault) {
    // The layer is looked up without being added by the test, so it has to exist already. The
    // default mask leaves it out and kAllLayers brings it back.
    Box("hidden", {3, 0, 0}, {1, 1, 1}, false, LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "none");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, kInfinity, kAllLayers)), "hidden");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    // Created before "a" although it is farther away, so the expected order can only come from
    // distance.
    Box("b", {6, 0, 0}, {1, 1, 1});
    Sphere("a", {3, 0, 0}, 0.5f, true);
    Box("c", {9, 0, 0}, {1, 1, 1});
    std::vector<RaycastHit> hits;
    // The hits are at 2.5 and 5.5, while c begins at 8.5, beyond the limit of 8. The assertion
    // stops the test before the indexing below if fewer are found.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 8.0f, kAllLayers, hits), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "a");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "b");
}

// Two faces at exactly the same distance: the collider that joined the world first wins, in Raycast and
// in RaycastAll alike, whichever handle slots the process happened to give the two.
TEST_F(RaycastTest, EqualDistancesGoToTheColliderThatJoinedFirst) {
    struct Case {
        const char* name;
        bool lowerSlotJoinsLast;
    };
    const Case cases[] = {
        {.name = "the lower slot joins last", .lowerSlotJoinsLast = true},
        {.name = "the higher slot joins last", .lowerSlotJoinsLast = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& a = Box("a", {3, 0, 0}, {1, 1, 1});
        // Shifted 0.2 along z, the box still covers z from -0.3 to 0.7, so the ray at z = 0 meets
        // both front faces at 2.5.
        BoxCollider& b = Box("b", {3, 0, 0.2f}, {1, 1, 1});
        // Which of the two gets the lower slot is not assumed but read back, so both cases are
        // covered either way.
        const bool aLower = a.HandleIndex() < b.HandleIndex();
        // Picks the box that must join last. If a has the lower slot and the lower one joins last,
        // that is a; if a has the higher slot and the higher one joins last, it is a again;
        // otherwise b.
        BoxCollider& late = aLower == c.lowerSlotJoinsLast ? a : b;
        // Disabling and enabling takes the collider out and puts it back behind the other one,
        // without changing its slot.
        late.SetEnabled(false);
        late.SetEnabled(true);
        const std::string winner = &late == &a ? "b" : "a";
        for (int pass = 0; pass < 2; ++pass) {  // before and after a physics step re-reads the poses
            EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), winner);
            std::vector<RaycastHit> hits;
            ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10.0f, kAllLayers, hits), 2);
            // The distances must be exactly equal, or the smaller one would settle the order and
            // the tie rule would go untested.
            EXPECT_EQ(hits[0].distance, hits[1].distance);
            EXPECT_EQ(hits[0].collider->gameObject().name(), winner);
            Step();
        }
        // Both boxes must be gone before the next case, or they would add hits at the same
        // distance.
        world.Destroy(a.gameObject());
        world.Destroy(b.gameObject());
        Step();
    }
}

TEST_F(RaycastTest, OverlapSphereFindsCollidersByTheirNearestPoint) {
    // The near face is at 10 - 0.5 = 9.5, inside the radius of 9.6. The sphere called far has its
    // surface at 10 and stays out.
    Box("long wall", {0, 0, 10}, {30, 2, 1});  // centre far away, surface close
    Sphere("close", {2, 0, 0}, 0.5f);
    Sphere("far", {0, 0, -10.5f}, 0.5f);
    Sphere("off layer", {1, 0, 0}, 0.5f, false, propsLayer);
    std::vector<Ref<Collider>> found;
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 9.6f, LayerMask::GetMask({"Default"}), found), 2);
    // The results are not sorted by distance: the wall at 9.5 comes before the sphere at 1.5, as
    // they were created.
    EXPECT_EQ(found[0]->gameObject().name(), "long wall");
    EXPECT_EQ(found[1]->gameObject().name(), "close");
}

TEST_F(RaycastTest, QueriesSeeCollidersEnabledAndMovedSinceTheStep) {
    // Stepping first means the box joins after the step, so the queries below cannot rely on a
    // step to pick it up.
    Step();
    BoxCollider& box = Box("late", {3, 0, 0}, {1, 1, 1});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "late");
    box.SetEnabled(false);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0})), "none");
    box.SetEnabled(true);
    box.transform().SetPosition({0, 0, 3});
    // Hands the new position to the queries without running a step.
    Physics::SyncTransforms();
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "late");
}

TEST_F(RaycastTest, DegenerateRaysFindNothing) {
    Box("box", {0, 0, 0}, {4, 4, 4});
    std::vector<RaycastHit> hits;
    // The rays cover a zero direction, a negative length and an infinite origin. The second would
    // hit the box's top 3 units down if its length were ignored.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}));
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, -1.0f, kAllLayers, hits), 0);
    EXPECT_FALSE(Physics::Raycast({0, kInfinity, 0}, {0, -1, 0}));
}

// Rays in every direction through a field of mixed colliders, with a small cell so rays cross many
// cells: the grid walk must agree with testing every collider.
TEST_F(RaycastTest, GridWalkAgreesWithTestingEveryCollider) {
    physics().SetCellSize(1.0f);
    Random random(11);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 400; ++i) {
        GameObject& object =
            Object("c" + std::to_string(i),
                   {random.Range(-25.0f, 25.0f), random.Range(-3.0f, 3.0f), random.Range(-25.0f, 25.0f)},
                   i % 2 == 0 ? propsLayer : 0);
        object.transform().SetRotation(Euler(random.Range(0.0f, 90.0f), random.Range(0.0f, 360.0f), 0.0f));
        if (i % 3 == 0) {
            auto& box = object.AddComponent<BoxCollider>();
            box.size = Vector3(random.Range(0.3f, 2.0f));
            // Applies to i = 0 and 300: two wide slabs that each spread over many cells, unlike
            // the small shapes around them.
            if (i % 100 == 0) box.size = Vector3(20.0f, 0.5f, 20.0f);
            colliders.push_back(&box);
        } else if (i % 3 == 1) {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.radius = random.Range(0.2f, 1.0f);
            // The check below does not filter triggers, which matches the cast's default of
            // hitting them.
            sphere.isTrigger = i % 7 == 0;
            colliders.push_back(&sphere);
        } else {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 2.0f;
            colliders.push_back(&capsule);
        }
    }
    const std::uint32_t props = 1u << propsLayer;
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector3 origin(random.Range(-30.0f, 30.0f), random.Range(-5.0f, 5.0f), random.Range(-30.0f, 30.0f));
        const Vector3 target(random.Range(-25.0f, 25.0f), random.Range(-3.0f, 3.0f), random.Range(-25.0f, 25.0f));
        // Two of every three rays aim at a point inside the field so that enough of them hit; the
        // rest go anywhere.
        const Vector3 direction = i % 3 == 0 ? random.OnUnitSphere() : Normalized(target - origin);
        const float maxDistance = i % 4 == 0 ? kInfinity : random.Range(1.0f, 40.0f);
        const std::uint32_t mask = i % 2 == 0 ? kAllLayers : props;
        float best = kInfinity;
        for (Collider* collider : colliders) {
            // Each layer is one bit of the mask, so this repeats the filter the query applies
            // itself.
            if (!((mask >> collider->gameObject().layer()) & 1u)) continue;
            float distance = 0.0f;
            Vector3 normal;
            if (collider->WorldShape().Raycast(origin, direction, maxDistance, distance, normal)) {
                best = std::min(best, distance);
            }
        }
        const auto hit = Physics::Raycast(origin, direction, maxDistance, mask);
        // An untouched best of infinity means no collider was hit, so both sides must agree on hit
        // or miss before distances are compared.
        ASSERT_EQ(hit.has_value(), best < kInfinity) << "ray " << i;
        if (hit) {
            EXPECT_NEAR(hit->distance, best, 1e-4f) << "ray " << i;
            ++hits;
        }
    }
    // Agreement on misses alone would prove little, so more than a third of the 300 rays must hit
    // something.
    EXPECT_GT(hits, 100);
}

}  // namespace
