#include <gtest/gtest.h>

#include <string>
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
        enemyLayer = LayerMask::AddLayer("Enemy");
        GameObject& self = Object("mage", {0, 0, 0});
        self.AddComponent<SphereCollider>();  // its own collider is never listed
        sensor = &self.AddComponent<RangeSensor>();
        sensor->radius = 10.0f;
        sensor->detectedLayers = LayerMask::GetMask({"Enemy"});
    }
    SphereCollider& Enemy(const std::string& name, Vector3 position) {
        return Sphere(name, position, 0.5f, false, enemyLayer);
    }
    void Frame() { world.Frame(1.0f / 60.0f); }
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
    Enemy("five", {5, 0, 0});
    Enemy("three", {0, 0, 3});
    SphereCollider& eight = Enemy("eight", {-8, 0, 0});
    Frame();
    EXPECT_EQ(Names(), (Names_{"three", "five", "eight"}));  // newcomers join nearest first
    EXPECT_EQ(Nearest(), "three");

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
    Frame();
    EXPECT_EQ(Names(), Names_{"second"});
    first.transform().SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(Names(), (Names_{"second", "first"}));
}

TEST_F(RangeSensorTest, MeasuresToTheColliderNotItsCentre) {
    // The centre is 12 away, but the near face is within the radius.
    Box("wall", {12, 0, 0}, {6, 1, 1}, false, enemyLayer);
    Frame();
    EXPECT_EQ(Names(), Names_{"wall"});
}

TEST_F(RangeSensorTest, IgnoresInactiveDisabledOtherLayersAndOutOfRange) {
    Enemy("inactive", {1, 0, 0}).gameObject().SetActive(false);
    Enemy("disabled", {1, 0, 0}).SetEnabled(false);
    Sphere("default layer", {1, 0, 0}, 0.5f);
    Enemy("too far", {10.6f, 0, 0});
    Enemy("at the edge", {0, 0, 10.5f});
    Frame();
    EXPECT_EQ(Names(), Names_{"at the edge"});
}

TEST_F(RangeSensorTest, TagsNarrowTheDetection) {
    Enemy("plain", {1, 0, 0});
    Enemy("boss", {2, 0, 0}).gameObject().SetTag("Boss");
    sensor->detectedTags = {"Boss", "Dragon"};
    Frame();
    EXPECT_EQ(Names(), Names_{"boss"});
}

TEST_F(RangeSensorTest, AnObjectWithSeveralCollidersIsListedOnceAtItsNearest) {
    SphereCollider& body = Enemy("body", {6, 0, 0});
    auto& reach = body.gameObject().AddComponent<SphereCollider>();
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
    EXPECT_TRUE(sensor->DetectedObjects().empty());
    EXPECT_EQ(sensor->GetNearest(), nullptr);
}

// Many sensors over a crowd, with a cell much smaller than their radius: each must see exactly what a
// check of every object finds.
TEST_F(RangeSensorTest, CrowdMatchesACheckOfEveryObject) {
    physics().SetCellSize(2.0f);
    sensor->detectedLayers = kAllLayers;
    Random random(5);
    std::vector<SphereCollider*> crowd;
    std::vector<RangeSensor*> sensors{sensor};
    for (int i = 0; i < 250; ++i) {
        SphereCollider& member =
            Enemy("e" + std::to_string(i), {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
        member.radius = random.Range(0.2f, 1.0f);
        crowd.push_back(&member);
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
            const bool inside = Distance(at, member->transform().position()) - member->radius <= s->radius;
            EXPECT_EQ(s->IsDetected(member->gameObject()), inside) << member->gameObject().name();
            expected += inside ? 1 : 0;
        }
        EXPECT_EQ(s->DetectedObjects().size(), expected);
    }
}

}  // namespace
