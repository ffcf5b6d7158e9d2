/*
 * Drives a RangeSensor through whole world frames and checks which objects it lists, in what
 * order, and which one it calls nearest. Tests place colliders around a sensor at the origin, call
 * Frame() so the sensor refreshes, and then compare names or pointers. List order carries over
 * from one frame to the next while the nearest pick follows the current distances, so the two are
 * checked separately. The last two tests swap hand-written expectations for a brute-force pass
 * over the colliders, repeated with the same seed on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/PhysicsFixture.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"

using namespace engine;

namespace {

class RangeSensorTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Registered first because the mask below is built by looking up this name.
        enemyLayer = LayerMask::AddLayer("Enemy");
        GameObject& self = Object("mage", {0, 0, 0});
        self.AddComponent<SphereCollider>();  // its own collider is never listed
        sensor = &self.AddComponent<RangeSensor>();
        sensor->radius = 10.0f;
        sensor->detectedLayers = LayerMask::GetMask({"Enemy"});
    }
    // The sphere has radius 0.5, so its surface is half a unit closer to the sensor than the
    // position given. The returned reference lets a test move, disable or tag the enemy later.
    SphereCollider& Enemy(const std::string& name, Vector3 position) {
        return Sphere(name, position, 0.5f, false, enemyLayer);
    }
    void Frame() { world.Frame(1.0f / 60.0f); }
    // An entry whose object is gone is written as "null", so it shows up as a mismatch in the
    // comparison.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Ref<GameObject>& object : sensor->DetectedObjects())
            names.push_back(object ? object->name() : "null");
        return names;
    }
    std::string Nearest() const { return sensor->GetNearest() ? sensor->GetNearest()->name() : "none"; }
    using Names_ = std::vector<std::string>;

    int enemyLayer = -1;
    RangeSensor* sensor = nullptr;
};

TEST_F(RangeSensorTest, KeepsFirstSeenOrderWhileTheNearestChanges) {
    // The surfaces are 4.5, 2.5 and 7.5 away, so the creation order differs from the order
    // expected below.
    Enemy("five", {5, 0, 0});
    Enemy("three", {0, 0, 3});
    SphereCollider& eight = Enemy("eight", {-8, 0, 0});
    Frame();
    EXPECT_EQ(Names(), (Names_{"three", "five", "eight"}));  // newcomers join nearest first
    EXPECT_EQ(Nearest(), "three");

    // Now eight is 0.5 away and becomes the nearest, yet it keeps third place. The new two, at
    // 1.5, is closer than three and five but still joins behind them.
    eight.transform().SetPosition({-1, 0, 0});
    Enemy("two", {0, 0, -2});
    Frame();
    EXPECT_EQ(Names(), (Names_{"three", "five", "eight", "two"}));
    EXPECT_EQ(Nearest(), "eight");
    EXPECT_TRUE(sensor->IsDetected(eight.gameObject()));
}

TEST_F(RangeSensorTest, LeavingAndComingBackJoinsAtTheEnd) {
    SphereCollider& first = Enemy("first", {2, 0, 0});
    Enemy("second", {4, 0, 0});
    Frame();
    first.transform().SetPosition({20, 0, 0});
    // The sensor has to run a frame while first is out of range. That frame drops the entry, and
    // with it the place it held in the list.
    Frame();
    EXPECT_EQ(Names(), Names_{"second"});
    // At 0.5 away first is closer than second, but it counts as a newcomer again and goes to the
    // end.
    first.transform().SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(Names(), (Names_{"second", "first"}));
}

TEST_F(RangeSensorTest, MeasuresToTheColliderNotItsCentre) {
    // The centre is 12 away, but the near face is within the radius.
    Box("wall", {12, 0, 0}, {6, 1, 1}, false, enemyLayer);
    // A size of 6 along x puts the near face at 12 - 3 = 9, against a radius of 10.
    Frame();
    EXPECT_EQ(Names(), Names_{"wall"});
}

TEST_F(RangeSensorTest, IgnoresInactiveDisabledOtherLayersAndOutOfRange) {
    // The first three objects sit well inside the radius, so only their state or layer can keep
    // them out.
    Enemy("inactive", {1, 0, 0}).gameObject().SetActive(false);
    Enemy("disabled", {1, 0, 0}).SetEnabled(false);
    Sphere("default layer", {1, 0, 0}, 0.5f);
    // The surface is at 10.6 - 0.5 = 10.1, just past the radius. The next one is at 10.5 - 0.5 =
    // 10 exactly, which counts as inside.
    Enemy("too far", {10.6f, 0, 0});
    Enemy("at the edge", {0, 0, 10.5f});
    Frame();
    EXPECT_EQ(Names(), Names_{"at the edge"});
}

TEST_F(RangeSensorTest, TagsNarrowTheDetection) {
    Enemy("plain", {1, 0, 0});
    Enemy("boss", {2, 0, 0}).gameObject().SetTag("Boss");
    // One matching tag is enough, since boss is listed without being a Dragon. The nearer plain
    // carries neither tag and is left out.
    sensor->detectedTags = {"Boss", "Dragon"};
    Frame();
    EXPECT_EQ(Names(), Names_{"boss"});
}

TEST_F(RangeSensorTest, AnObjectWithSeveralCollidersIsListedOnceAtItsNearest) {
    SphereCollider& body = Enemy("body", {6, 0, 0});
    auto& reach = body.gameObject().AddComponent<SphereCollider>();
    // The centre is relative to the body at x = 6, so this sphere sits at x = 2. The body's first
    // collider is 5.5 away and other is 2.5 away, so only the second collider can put body ahead.
    reach.center = Vector3(-4, 0, 0);
    reach.radius = 0.5f;
    Enemy("other", {0, 0, 3});
    Frame();
    EXPECT_EQ(Names(), (Names_{"body", "other"}));
    EXPECT_EQ(Nearest(), "body");  // 1.5 away through its second collider
}

TEST_F(RangeSensorTest, DisablingForgetsAndDestroyedObjectsDropOut) {
    SphereCollider& doomed = Enemy("doomed", {1, 0, 0});
    Enemy("kept", {2, 0, 0});
    Frame();
    world.Destroy(doomed.gameObject());
    Frame();
    Frame();
    EXPECT_EQ(Names(), Names_{"kept"});
    sensor->SetEnabled(false);
    // No frame runs after the disabling, so the list and the nearest pick must already be empty
    // here.
    EXPECT_TRUE(sensor->DetectedObjects().empty());
    EXPECT_EQ(sensor->GetNearest(), nullptr);
}

// Many sensors over a crowd, with a cell much smaller than their radius: each must see exactly what a
// check of every object finds.
TEST_F(RangeSensorTest, CrowdMatchesACheckOfEveryObject) {
    // The sensor's diameter of 20 spans about ten cells along each axis, so a search that stopped
    // at neighbouring cells would miss members.
    physics().SetCellSize(2.0f);
    // With every layer in the mask, the sensor's own sphere matches too and has to be left out
    // because of its owner, not its layer.
    sensor->detectedLayers = kAllLayers;
    Random random(5);
    std::vector<SphereCollider*> crowd;
    std::vector<RangeSensor*> sensors{sensor};
    for (int i = 0; i < 250; ++i) {
        SphereCollider& member =
            Enemy("e" + std::to_string(i), {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
        member.radius = random.Range(0.2f, 1.0f);
        crowd.push_back(&member);
        // Adds ten sensors that sit on members of the crowd, each of which has its own collider on
        // the layer it looks for.
        if (i % 25 == 0) {
            auto& extra = member.gameObject().AddComponent<RangeSensor>();
            extra.radius = random.Range(3.0f, 15.0f);
            extra.detectedLayers = LayerMask::GetMask({"Enemy"});
            sensors.push_back(&extra);
        }
    }
    Frame();
    for (const RangeSensor* s : sensors) {
        const Vector3 at = s->transform().position();
        std::size_t expected = 0;
        for (const SphereCollider* member : crowd) {
            if (&member->gameObject() == &s->gameObject()) continue;
            // Everything lies at height 0 and each member is a sphere, so centre distance minus
            // radius is the distance to the surface. It goes negative when the sensor is inside
            // the sphere, which still counts.
            const bool inside = Distance(at, member->transform().position()) - member->radius <= s->radius;
            EXPECT_EQ(s->IsDetected(member->gameObject()), inside) << member->gameObject().name();
            expected += inside ? 1 : 0;
        }
        // The loop only asks about crowd members; the size also catches duplicates and objects
        // outside the crowd.
        EXPECT_EQ(s->DetectedObjects().size(), expected);
    }
}

// Sensors on a sparse layer (a few colliders, looked at directly) and on a crowded one (through the
// grid), over several frames of movement: each list keeps the earlier entries in place and adds the
// newcomers nearest first, and the nearest pick is the nearest entry, as a check of every object says.
TEST_F(RangeSensorTest, ListsAndNearestPicksFollowTheRulesOnSparseAndCrowdedLayers) {
    const int fewLayer = LayerMask::AddLayer("Few");
    Random random(8);
    std::vector<SphereCollider*> colliders;
    for (int i = 0; i < 200; ++i) {
        // Gives 5 colliders to the sparse layer and 195 to the crowded one.
        const bool few = i % 40 == 0;
        colliders.push_back(&Sphere((few ? "few" : "e") + std::to_string(i),
                                    {random.Range(-25.0f, 25.0f), 0, random.Range(-25.0f, 25.0f)},
                                    random.Range(0.2f, 1.0f), i % 3 == 0, few ? fewLayer : enemyLayer));
    }
    // Pairs a sensor with a model of its list. The expected entries survive from frame to frame,
    // because the right order depends on what was listed before.
    struct Watch {
        RangeSensor* sensor;
        int layer;
        std::vector<const GameObject*> expected;
    };
    std::vector<Watch> watches{{sensor, enemyLayer, {}}};
    for (int i = 0; i < 3; ++i) {
        RangeSensor& sparse = Object("sparse", {i * 6.0f, 0, 0}).AddComponent<RangeSensor>();
        sparse.radius = 20.0f;
        sparse.detectedLayers = LayerMask::GetMask({"Few"});
        watches.push_back({&sparse, fewLayer, {}});
    }
    for (int frame = 0; frame < 8; ++frame) {
        for (SphereCollider* collider : colliders) {
            Transform& t = collider->transform();
            // Steps of up to 2 units per axis make colliders cross the sensors' edges in both
            // directions during the eight frames.
            t.SetPosition(t.position() + Vector3(random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f)));
        }
        Frame();
        for (Watch& watch : watches) {
            const Vector3 at = watch.sensor->transform().position();
            std::vector<std::pair<float, const GameObject*>> inside;
            for (const SphereCollider* collider : colliders) {
                if (collider->gameObject().layer() != watch.layer) continue;
                // Trigger colliders are not filtered out here, so the sensors are expected to list
                // them as well.
                const float distance = Distance(at, collider->ClosestPoint(at));
                if (distance <= watch.sensor->radius) inside.emplace_back(distance, &collider->gameObject());
            }
            std::vector<const GameObject*> next;
            // Earlier entries still in range are copied in their old order. Those that left are
            // dropped, so they return later as newcomers.
            for (const GameObject* kept : watch.expected) {
                for (const auto& [distance, object] : inside) {
                    if (object == kept) next.push_back(object);
                }
            }
            // Sorting by distance gives both the nearest pick and the order in which newcomers are
            // appended below.
            std::sort(inside.begin(), inside.end());
            const GameObject* nearest = inside.empty() ? nullptr : inside.front().second;
            for (const auto& [distance, object] : inside) {
                if (std::find(next.begin(), next.end(), object) == next.end()) next.push_back(object);
            }
            watch.expected = next;
            std::vector<const GameObject*> listed;
            for (const Ref<GameObject>& object : watch.sensor->DetectedObjects())
                listed.push_back(object.get());
            EXPECT_EQ(listed, watch.expected) << "frame " << frame;
            EXPECT_EQ(watch.sensor->GetNearest(), nearest) << "frame " << frame;
        }
    }
    // Two empty lists would agree as well, so at least one crowded and one sparse sensor must end
    // with something listed.
    EXPECT_FALSE(watches[0].expected.empty());
    EXPECT_FALSE(watches[1].expected.empty());
}

}  // namespace
