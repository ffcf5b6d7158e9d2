/*
 * Checks the geometry of spheres, capsules and boxes: overlap of pairs, ray entry, closest points
 * and bounds. Overlaps and rays are tables of named cases fed to parameterized tests, so a new
 * case is one more row and a failure prints its name. Positions are chosen close to the limit on
 * both sides, such as a hit at 2.7 and a miss at 2.9, to catch small errors in the maths.
 */
#include <gtest/gtest.h>

#include "engine/physics/ColliderShape.hpp"

using namespace engine;

namespace {

ColliderShape S(Vector3 c, float r) {
    return ColliderShape::Sphere(c, r);
}
ColliderShape C(Vector3 a, Vector3 b, float r) {
    return ColliderShape::Capsule(a, b, r);
}
// Takes half extents, not full sizes: {1, 1, 1} is a box 2 wide that reaches from -1 to 1 on each
// axis.
ColliderShape B(Vector3 c, Vector3 half, Quaternion q = kIdentityRotation) {
    return ColliderShape::Box(c, q, half);
}
// Turned by 45 degrees, a box of half size 1 reaches sqrt(2), about 1.414, along x instead of 1.
// Several cases hit or miss by that difference.
const Quaternion kYaw45 = AngleAxis(45.0f, kWorldUp);
const Quaternion kRoll45 = AngleAxis(45.0f, Vector3(0, 0, 1));

struct OverlapCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool overlap;
};

// Touching counts as overlap: spheres of radius 1 at distance 2 do overlap. The capsule over a box
// edge runs at (2, 2) past the edge at (1, 1), a distance of about 1.414, so radius 1.5 overlaps
// and 1.4 does not. The crossed box edges each reach 1.414 toward the other, together about 2.828,
// which lies between the tested 2.7 and 2.9.
const OverlapCase kOverlapCases[] = {
    {"spheres apart", S({0, 0, 0}, 1), S({2.5f, 0, 0}, 1), false},
    {"spheres touching", S({0, 0, 0}, 1), S({2, 0, 0}, 1), true},
    {"spheres overlapping", S({0, 0, 0}, 1), S({0, 1.5f, 0}, 1), true},
    {"sphere short of a box face", B({0, 0, 0}, {1, 1, 1}), S({1.3f, 0, 0}, 0.2f), false},
    {"sphere reaching a turned box's corner", B({0, 0, 0}, {1, 1, 1}, kYaw45), S({1.3f, 0, 0}, 0.2f), true},
    {"sphere touching a box face", B({0, 0, 0}, {1, 1, 1}), S({1.5f, 0, 0}, 0.5f), true},
    {"sphere off a box edge, inside its bounds", B({0, 0, 0}, {1, 1, 1}), S({1.5f, 1.5f, 0}, 0.5f), false},
    {"sphere inside a box", B({0, 0, 0}, {4, 4, 4}), S({1, 1, 1}, 0.1f), true},
    {"capsule side touching a sphere", C({0, 0, 0}, {0, 2, 0}, 0.5f), S({1, 1, 0}, 0.5f), true},
    {"capsule side short of a sphere", C({0, 0, 0}, {0, 2, 0}, 0.5f), S({1.1f, 1, 0}, 0.5f), false},
    {"capsule cap reaching a sphere", C({0, 0, 0}, {0, 2, 0}, 0.5f), S({0, 2.9f, 0}, 0.5f), true},
    {"capsule cap short of a sphere", C({0, 0, 0}, {0, 2, 0}, 0.5f), S({0, 3.2f, 0}, 0.5f), false},
    {"crossed capsules close", C({-2, 0, 0}, {2, 0, 0}, 0.25f), C({0, 0.4f, -2}, {0, 0.4f, 2}, 0.25f), true},
    {"crossed capsules apart", C({-2, 0, 0}, {2, 0, 0}, 0.25f), C({0, 0.6f, -2}, {0, 0.6f, 2}, 0.25f), false},
    {"capsule beside a turned box", B({0, 0, 0}, {1, 1, 1}, kYaw45), C({3, -1, 0}, {3, 1, 0}, 0.5f), false},
    {"capsule reaching a turned box", B({0, 0, 0}, {1, 1, 1}, kYaw45), C({1.8f, -1, 0}, {1.8f, 1, 0}, 0.5f), true},
    // Both capsule ends are far from the box; only the box edge near the middle is close.
    {"capsule over a box edge", B({0, 0, 0}, {1, 1, 1}), C({2, 2, -5}, {2, 2, 5}, 1.5f), true},
    {"capsule clear of a box edge", B({0, 0, 0}, {1, 1, 1}), C({2, 2, -5}, {2, 2, 5}, 1.4f), false},
    {"capsule through a box", B({0, 0, 0}, {1, 1, 1}), C({-5, 0, 0}, {5, 0, 0}, 0.1f), true},
    {"boxes apart", B({0, 0, 0}, {1, 1, 1}), B({2.5f, 0, 0}, {1, 1, 1}), false},
    {"boxes touching faces", B({0, 0, 0}, {1, 1, 1}), B({2, 0.5f, 0}, {1, 1, 1}), true},
    {"turned box corner into a box", B({0, 0, 0}, {1, 1, 1}), B({2.3f, 0, 0}, {1, 1, 1}, kYaw45), true},
    // Crossed edges: no face of either box separates them, only the cross of their edges does.
    {"crossed box edges apart", B({0, 0, 0}, {1, 1, 1}, kRoll45), B({2.9f, 0, 0}, {1, 1, 1}, kYaw45), false},
    {"crossed box edges meeting", B({0, 0, 0}, {1, 1, 1}, kRoll45), B({2.7f, 0, 0}, {1, 1, 1}, kYaw45), true},
};

class OverlapTable : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTable, MatchesInEitherOrder) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    // The result may not depend on which shape comes first, also where the two are of different
    // kinds.
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    // Checked one way only, because bounds may meet while the shapes stay apart, as for the sphere
    // off a box edge. The reverse would lose real overlaps in the broad phase.
    if (c.overlap) {
        EXPECT_TRUE(c.a.bounds().Intersects(c.b.bounds())) << c.name;  // the broad phase keeps it
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTable, ::testing::ValuesIn(kOverlapCases));

// On a miss the distance and normal are not looked at, so those rows fill them with zeros.
struct RayCase {
    const char* name;
    ColliderShape shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hit;
    float distance;
    Vector3 normal;  // zero: not checked
};

// A ray reports where it enters a shape, so one that starts inside is a miss, and so is one that
// points away. The upright capsule ends at 1 + 0.5 = 1.5, so a ray down from 5 enters after 3.5.
// The rolled box is met on an edge between two faces, where no single normal is expected.
const RayCase kRayCases[] = {
    {"sphere ahead", S({0, 0, 0}, 1), {-5, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
    {"sphere beyond reach", S({0, 0, 0}, 1), {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
    {"sphere behind", S({0, 0, 0}, 1), {5, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
    {"sphere missed with no reach limit", S({0, 0, 0}, 1), {-5, 2, 0}, {1, 0, 0}, kInfinity, false, 0, {}},
    {"capsule missed with no reach limit",
     C({0, -1, 0}, {0, 1, 0}, 0.5f),
     {-5, 0, 2},
     {1, 0, 0},
     kInfinity,
     false,
     0,
     {}},
    {"from inside a sphere", S({0, 0, 0}, 1), {0.2f, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
    {"box top from above", B({0, 0, 0}, {1, 1, 1}), {0.5f, 5, 0.2f}, {0, -1, 0}, 100, true, 4, {0, 1, 0}},
    {"rolled box edge from above",
     B({0, 0, 0}, {1, 1, 1}, kRoll45),
     {0, 5, 0.3f},
     {0, -1, 0},
     100,
     true,
     5 - 1.41421356f,
     {}},
    {"from inside a box", B({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 1, 0}, 100, false, 0, {}},
    {"beside a box", B({0, 0, 0}, {1, 1, 1}), {1.5f, 5, 0}, {0, -1, 0}, 100, false, 0, {}},
    {"capsule side", C({0, -1, 0}, {0, 1, 0}, 0.5f), {-5, 0.5f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
    {"capsule cap", C({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
    {"capsule along its axis from below",
     C({0, -1, 0}, {0, 1, 0}, 0.5f),
     {0, -5, 0},
     {0, 1, 0},
     100,
     true,
     3.5f,
     {0, -1, 0}},
    {"from inside a capsule", C({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 1.2f, 0}, {0, 1, 0}, 100, false, 0, {}},
};

class RayTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayTable, FindsTheEntry) {
    const RayCase& c = GetParam();
    float distance = -1.0f;
    Vector3 normal(0.0f);
    // Asserted rather than expected: after a wrong answer the distance and normal below would mean
    // nothing.
    ASSERT_EQ(c.shape.Raycast(c.origin, Normalized(c.direction), c.maxDistance, distance, normal), c.hit) << c.name;
    if (!c.hit) return;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    if (SqrMagnitude(c.normal) > 0.0f) {
        EXPECT_NEAR(Distance(normal, c.normal), 0.0f, 1e-4f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayTable, ::testing::ValuesIn(kRayCases));

TEST(ColliderShape, ClosestPointIsThePointInsideAndOnTheSurfaceOutside) {
    const ColliderShape box = B({0, 0, 0}, {1, 2, 3}, kYaw45);
    // A point inside has to come back unchanged, hence the exact comparison even though the box is
    // turned.
    EXPECT_EQ(box.ClosestPoint({0.1f, 0.2f, 0.3f}), Vector3(0.1f, 0.2f, 0.3f));
    const Vector3 outside = box.ClosestPoint({10, 10, 0});
    EXPECT_NEAR(outside.y, 2.0f, 1e-5f);
    // The nearest corner column sits at local (1, 3) in x and z: world (2.828, 1.414).
    EXPECT_NEAR(box.SqrDistance({10, 2, 0}), 7.171573f * 7.171573f + 2.0f, 1e-3f);

    const ColliderShape capsule = C({0, 0, 0}, {0, 2, 0}, 0.5f);
    // The nearest axis point is (0, 1, 0), and the surface lies 0.5 from it toward the query.
    // Above the cap the axis point is held at the end, giving 2 + 0.5 = 2.5.
    EXPECT_NEAR(Distance(capsule.ClosestPoint({3, 1, 0}), Vector3(0.5f, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(capsule.ClosestPoint({0, 5, 0}), Vector3(0, 2.5f, 0)), 0.0f, 1e-6f);
}

TEST(ColliderShape, BoundsOfATurnedBoxHoldEveryCorner) {
    const ColliderShape box = B({1, 2, 3}, {1, 0.5f, 2}, AngleAxis(30.0f, Normalized(Vector3(1, 1, 0))));
    Bounds bounds = box.bounds();
    // The corners lie right on the bounds, so a little slack keeps rounding from putting one
    // outside.
    bounds.Expand(1e-5f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs of x, y and z: i = 5 has bits 0 and 2 set and
        // gives (1, -0.5, 2).
        const Vector3 local((i & 1) ? 1.0f : -1.0f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 2.0f : -2.0f);
        EXPECT_TRUE(bounds.Contains(box.center() + box.rotation() * local)) << i;
    }
}

}  // namespace
