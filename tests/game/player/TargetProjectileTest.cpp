#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/TargetProjectile.hpp"

namespace {

// The mage's own shot from the scene's template, far from the mage so nothing else meets it.
class Shot : public testsupport::MageWorld {
protected:
    void SetUp() override {
        MageWorld::SetUp();
        object = pooler->GetSpawnFromPool("projectile", kStart);
        ASSERT_NE(object, nullptr);
        shot = object->GetComponent<TargetProjectile>();
        ASSERT_NE(shot, nullptr);
        goal = &world.CreateGameObject("Goal").transform();
        goal->SetPosition(kStart + engine::Vector3(0.0f, 0.0f, 20.0f));
    }

    // Fixed bows for one flight.
    void Bow(float up, float side) {
        shot->randomUpAngle = up;
        shot->randomSideAngle = side;
    }

    static constexpr engine::Vector3 kStart{100.0f, 1.0f, 100.0f};
    engine::GameObject* object = nullptr;
    TargetProjectile* shot = nullptr;
    engine::Transform* goal = nullptr;
};

TEST_F(Shot, WithoutATargetItFliesStraightOnTheGameClock) {
    object->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    Seconds(1.0f);
    const engine::Vector3 flown = object->transform().position() - kStart;
    EXPECT_NEAR(flown.x, 15.0f, 1e-3f);
    EXPECT_NEAR(flown.z, 0.0f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(object->transform().position().x - kStart.x, 15.0f, 1e-3f);
}

// Each flight draws its bows once, at enable, within 0..upAngle and -sideAngle..sideAngle.
TEST_F(Shot, EachFlightDrawsItsBowsWithinTheirRanges) {
    float lowestSide = 0.0f;
    float highestSide = 0.0f;
    float highestUp = 0.0f;
    for (int i = 0; i < 200; ++i) {
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_GE(shot->randomUpAngle, 0.0f);
        EXPECT_LE(shot->randomUpAngle, shot->upAngle);
        EXPECT_GE(shot->randomSideAngle, -shot->sideAngle);
        EXPECT_LE(shot->randomSideAngle, shot->sideAngle);
        lowestSide = std::min(lowestSide, shot->randomSideAngle);
        highestSide = std::max(highestSide, shot->randomSideAngle);
        highestUp = std::max(highestUp, shot->randomUpAngle);
    }
    EXPECT_LT(lowestSide, -0.5f * shot->sideAngle);
    EXPECT_GT(highestSide, 0.5f * shot->sideAngle);
    EXPECT_GT(highestUp, 0.5f * shot->upAngle);
}

TEST_F(Shot, SwitchingOffForgetsTheTarget) {
    shot->target = *goal;
    object->SetActive(false);
    EXPECT_FALSE(shot->target);
}

// The up bow lifts the path above the straight line while every step still closes in.
TEST_F(Shot, AnUpBowArcsOverTheLineAndKeepsClosingIn) {
    shot->target = *goal;
    Bow(20.0f, 0.0f);
    float highest = 0.0f;
    float distance = engine::Distance(object->transform().position(), goal->position());
    for (int frame = 0; frame < 120 && distance > 0.5f; ++frame) {
        Frames(1);
        const float now = engine::Distance(object->transform().position(), goal->position());
        EXPECT_LT(now, distance) << frame;
        distance = now;
        highest = std::max(highest, object->transform().position().y - kStart.y);
        EXPECT_NEAR(object->transform().position().x, kStart.x, 1e-3f);
    }
    EXPECT_LT(distance, 0.5f);
    EXPECT_GT(highest, 1.0f);
    // It faces where it is going: up and ahead.
    EXPECT_GT(object->transform().forward().z, 0.0f);
}

// A positive side bow turns the path toward +x (a positive yaw turns +z toward +x).
TEST_F(Shot, ASideBowSwingsThePathToItsSide) {
    shot->target = *goal;
    Bow(0.0f, 25.0f);
    Seconds(0.5f);
    EXPECT_GT(object->transform().position().x, kStart.x + 0.5f);
    EXPECT_NEAR(object->transform().position().y, kStart.y, 1e-3f);
}

struct TargetCase {
    bool guided;
    int target;  // 0 none, 1 switched off, 2 live
    bool bursts;
    bool closesIn;
};

class TargetStates : public Shot, public ::testing::WithParamInterface<TargetCase> {};

// Guided shots burst once their target is gone or off; plain ones steer onto any target they were given.
TEST_P(TargetStates, BurstOrFlight) {
    const TargetCase& c = GetParam();
    record->guideMissile = c.guided;
    object->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));  // away from the goal
    if (c.target > 0) shot->target = *goal;
    if (c.target == 1) goal->gameObject().SetActive(false);
    Bow(0.0f, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(!object->activeSelf(), c.bursts);
    EXPECT_EQ(MemberCount("projectileHit"), c.bursts ? 1 : 0);
    if (c.bursts) {
        EXPECT_EQ(LastMember("projectileHit")->transform().position(), kStart);
    }
    const float distance = engine::Distance(object->transform().position(), goal->position());
    if (c.closesIn) {
        EXPECT_NEAR(distance, 20.0f - 7.5f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TargetStates,
                         ::testing::Values(TargetCase{true, 0, true, false}, TargetCase{true, 1, true, false},
                                           TargetCase{true, 2, false, true}, TargetCase{false, 0, false, false},
                                           TargetCase{false, 1, false, true}, TargetCase{false, 2, false, true}));

}  // namespace
