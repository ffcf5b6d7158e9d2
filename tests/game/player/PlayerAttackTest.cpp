/*
 * Tests how the mage chooses a target, strikes it and walks by itself. Most tests place an enemy
 * and run a frame so that the sensor lists it and the mage takes it as `nearEnemy`; then they
 * either let the fire delay start an animation or call the animation event directly. Shots and
 * effects are read back from the pool, and camera shakes from the impulse counter. Two derived
 * fixtures add to the common world: one for guided shots that have lost their target, one with a
 * row of bosses for auto-move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/Player.hpp"
#include "game/player/TargetProjectile.hpp"

namespace {

using Mage = testsupport::MageWorld;

// Heading 0 is +z and 90 is +x, on the ground plane: AtHeading(90, 8) is (8, 0, 0).
engine::Vector3 AtHeading(float degrees, float distance) {
    const float radians = degrees * engine::kDeg2Rad;
    return {std::sin(radians) * distance, 0.0f, std::cos(radians) * distance};
}

struct StrikeCase {
    float distance;
    const char* state;
};

class Strike : public Mage, public ::testing::WithParamInterface<StrikeCase> {};

// On foot the mage turns to its target at once and, when the delay runs out, punches what is close and
// shoots what is not (the squared distance is compared with 5).
TEST_P(Strike, PunchesCloseAndShootsFar) {
    Enemy(AtHeading(90.0f, GetParam().distance));
    // Less than one frame of 1/60 s, so the delay runs out in the first frame.
    mage->fireDelay = 0.01f;
    Frames(2);
    EXPECT_EQ(mage->nearEnemy->name(), "Enemy");
    EXPECT_NEAR(mage->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(mage->ani->IsInState(GetParam().state)) << mage->ani->GetCurrentStateName();
    // The first frame strikes and resets the delay to the record's 0.3; the second has already
    // taken one frame off it.
    EXPECT_NEAR(mage->fireDelay, 0.3f - testsupport::MageWorld::kFrame, 1e-4f);
}

// The middle distances lie on either side of the limit: 2.2² = 4.84 punches, 2.3² = 5.29 shoots.
INSTANTIATE_TEST_SUITE_P(Distances, Strike,
                         ::testing::Values(StrikeCase{1.5f, "Left Punch Attack"}, StrikeCase{2.2f, "Left Punch Attack"},
                                           StrikeCase{2.3f, "CustomShoot"}, StrikeCase{8.0f, "CustomShoot"}));

struct ConeCase {
    float heading;
    bool shoots;
};

class MountedCone : public Mage, public ::testing::WithParamInterface<ConeCase> {};

// Mounted, the mage keeps the mount's heading; a target outside the 45° cone costs the delay, no shot.
TEST_P(MountedCone, ShootsOnlyInsideTheCone) {
    mage->ride = true;
    Enemy(AtHeading(GetParam().heading, 8.0f));
    mage->fireDelay = 0.0f;
    Frames(1);
    // The delay is reset in both outcomes, so a target outside the cone makes the mage wait a full
    // interval before it tries again.
    EXPECT_NEAR(mage->fireDelay, 0.3f, 1e-5f);
    EXPECT_NEAR(mage->transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(mage->ani->IsInState("CustomShoot"), GetParam().shoots);
}

// 44 and 46 degrees bracket the limit, and the negative headings show that the cone is the same on
// the left.
INSTANTIATE_TEST_SUITE_P(Headings, MountedCone,
                         ::testing::Values(ConeCase{0.0f, true}, ConeCase{44.0f, true}, ConeCase{-44.0f, true},
                                           ConeCase{46.0f, false}, ConeCase{-90.0f, false}, ConeCase{180.0f, false}));

// Each reason to stand still also stops the fire delay.
TEST_F(Mage, NothingHappensWhileStunnedCastingOrWithoutThePlayCamera) {
    Enemy({0.0f, 0.0f, 8.0f});
    mage->fireDelay = 1.0f;
    mage->stun = true;
    // Only one reason holds at a time, so each must stop the mage without help from the others.
    Frames(3);
    mage->stun = false;
    mage->useMagic = true;
    Frames(3);
    mage->useMagic = false;
    mage->freeLookCamera->gameObject().SetActive(false);
    Frames(3);
    EXPECT_FLOAT_EQ(mage->fireDelay, 1.0f);
    EXPECT_FALSE(mage->nearEnemy);
    mage->freeLookCamera->gameObject().SetActive(true);
    // With the last block lifted, one frame is enough to find the enemy, so it was in range all
    // along.
    Frames(1);
    EXPECT_TRUE(mage->nearEnemy);
}

TEST_F(Mage, ATargetThatSwitchesOffIsDroppedAtTheNextFrame) {
    engine::GameObject& enemy = Enemy({0.0f, 0.0f, 8.0f});
    Frames(1);
    ASSERT_EQ(mage->nearEnemy.get(), &enemy);
    enemy.SetActive(false);
    Frames(1);
    EXPECT_FALSE(mage->nearEnemy);
}

// The attack range upgrade widens what the mage sees.
TEST_F(Mage, TheSensorReachesTheRecordsRangePlusTwelveAndAHalf) {
    // Out of reach at first even with the collider's radius of 0.5, whose near side is at 14.5.
    Enemy({0.0f, 0.0f, 15.0f});
    Frames(1);
    EXPECT_FALSE(mage->nearEnemy);
    record->attackRange = 3;
    // The record alone is not enough for this test: the refresh carries the new range to the
    // sensor, 3 + 12.5 = 15.5.
    mage->RefreshAttackRange();
    EXPECT_FLOAT_EQ(mage->rangeSensor->radius, 15.5f);
    Frames(1);
    EXPECT_TRUE(mage->nearEnemy);
}

TEST_F(Mage, APlainShotLeavesTheFirePointAlongTheMagesHeadingAndShakes) {
    engine::GameObject& enemy = Enemy(AtHeading(90.0f, 8.0f));
    // This frame also turns the mage towards the enemy, so its heading is +x when the shot leaves.
    Frames(1);
    ASSERT_EQ(mage->nearEnemy.get(), &enemy);
    mage->AnimationEvent("Shoot");
    const engine::GameObject* shot = LastMember("projectile");
    ASSERT_NE(shot, nullptr);
    // Copied before time passes, so the flight below is measured from where the shot began.
    const engine::Vector3 muzzle = mage->firePoint->position();
    EXPECT_EQ(shot->transform().position(), muzzle);
    EXPECT_LT(engine::Angle(shot->transform().forward(), engine::Vector3(1.0f, 0.0f, 0.0f)), 1e-3f);
    EXPECT_EQ(ShakeCount(), 1);
    Seconds(0.2f);  // 15 units a second
    const engine::Vector3 flown = shot->transform().position() - muzzle;
    // 12 frames at 15 / 60 = 0.25 units each make 3 units.
    EXPECT_NEAR(flown.x, 3.0f, 1e-3f);
    EXPECT_NEAR(flown.y, 0.0f, 1e-5f);
    EXPECT_NEAR(flown.z, 0.0f, 1e-5f);
}

// Mounted the shot aims at the target itself; in flight it keeps level, heading only.
TEST_F(Mage, MountedShotsAimAtTheTargetAndFlyingOnesKeepLevel) {
    engine::GameObject& enemy = Enemy({0.0f, 0.0f, 8.0f});
    // Raising the mage makes the line to the target slope down; at equal heights an aimed shot and
    // a level one would be hard to tell apart.
    mage->transform().SetPosition({0.0f, 6.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(mage->nearEnemy.get(), &enemy);

    mage->ride = true;
    // No frame runs between setting the flags and the events, so only the shot's own handling of
    // them is tested.
    mage->AnimationEvent("Shoot");
    const engine::Vector3 down = enemy.transform().position() - mage->firePoint->position();
    EXPECT_LT(engine::Angle(LastMember("projectile")->transform().forward(), down), 1e-2f);

    mage->fly = true;
    mage->AnimationEvent("Shoot");
    // The first shot is still in flight, so the newest member is the second one. The enemy is
    // still far below, yet this shot has no downward part.
    const engine::Vector3 level = LastMember("projectile")->transform().forward();
    EXPECT_NEAR(level.y, 0.0f, 1e-5f);
    EXPECT_NEAR(level.z, 1.0f, 1e-5f);
}

TEST_F(Mage, GuidedShotsEachTakeADetectedEnemy) {
    record->guideMissile = true;
    engine::GameObject& a = Enemy({-3.0f, 0.0f, 8.0f});
    engine::GameObject& b = Enemy({3.0f, 0.0f, 8.0f});
    Frames(1);
    mage->AnimationEvent("Shoot");
    // Three shots for two enemies, so at least one enemy is taken more than once.
    ASSERT_EQ(MemberCount("projectile"), 3);
    const ObjectPooler::Queue& shots = pooler->poolDictionary.find("projectile")->second;
    for (int i = 0; i < shots.size(); ++i) {
        const engine::Transform* target = shots.Member(i)->GetComponent<TargetProjectile>()->target.get();
        EXPECT_TRUE(target == &a.transform() || target == &b.transform()) << i;
    }
    EXPECT_EQ(ShakeCount(), 1);
    Seconds(1.5f);
    // A guided shot without a target bursts in its first frame, so no burst after 1.5 s shows that
    // none was launched without one.
    EXPECT_EQ(MemberCount("projectileHit"), 0);
}

TEST_F(Mage, AGuidedShotAtADragonTakesItsBody) {
    record->guideMissile = true;
    record->guideMissileAmount = 1;
    engine::GameObject& dragon = Enemy({0.0f, 0.0f, 8.0f}, "Dragon");
    // The order matters: the test expects child index 2, which is "Body".
    for (const char* part : {"Anchor", "Root", "Body"})
        world.CreateGameObject(part, &dragon.transform());
    Frames(1);
    mage->AnimationEvent("Shoot");
    EXPECT_EQ(LastMember("projectile")->GetComponent<TargetProjectile>()->target.get(), dragon.transform().GetChild(2));
}

// Guided shots whose target is still the nearest but no longer on the sensor's list, as when the shoot
// event comes after the list has changed.
class Guided : public Mage {
protected:
    void SetUp() override {
        // Has to run first, because it creates the record that the next line changes.
        Mage::SetUp();
        record->guideMissile = true;
    }
    void DropFromTheList(engine::GameObject& enemy) {
        // The enemies of these tests stand 8 units away, so a radius of 1 empties the list on the
        // next frame.
        mage->rangeSensor->radius = 1.0f;
        Frames(1);
        // If this fails it returns only from the helper, and the calling test carries on with
        // `nearEnemy` not restored.
        ASSERT_TRUE(mage->rangeSensor->DetectedObjects().empty());
        // Puts the target back by hand after the frame, which leaves a nearest enemy that is not
        // on the list.
        mage->nearEnemy = enemy;
    }
};

// Such a shot has no target: it bursts in its first frame, and the camera does not shake.
TEST_F(Guided, WithAnEmptyListTheShotsBurstAtOnce) {
    engine::GameObject& enemy = Enemy({0.0f, 0.0f, 8.0f});
    Frames(1);
    DropFromTheList(enemy);
    mage->AnimationEvent("Shoot");
    // One shot, although the record asks for three: with nothing detected there is no volley.
    EXPECT_EQ(MemberCount("projectile"), 1);
    EXPECT_EQ(ShakeCount(), 0);
    Frames(1);
    EXPECT_FALSE(LastMember("projectile")->activeSelf());
    ASSERT_EQ(MemberCount("projectileHit"), 1);
    EXPECT_EQ(LastMember("projectileHit")->transform().position(), mage->firePoint->position());
}

// The pool copies a shot still in flight when it has no free one; the copy starts without the original's
// target, so with nothing detected it bursts at once like any other.
TEST_F(Guided, ACopyOfAShotInFlightBurstsWhenNothingIsDetected) {
    record->guideMissileAmount = 1;
    engine::GameObject& enemy = Enemy({0.0f, 0.0f, 8.0f});
    Frames(1);
    mage->AnimationEvent("Shoot");
    ASSERT_EQ(MemberCount("projectile"), 1);
    DropFromTheList(enemy);
    mage->AnimationEvent("Shoot");
    ASSERT_EQ(MemberCount("projectile"), 2);
    engine::GameObject& copy = *LastMember("projectile");
    EXPECT_FALSE(copy.GetComponent<TargetProjectile>()->target);
    Frames(1);
    EXPECT_FALSE(copy.activeSelf());
    // Only the copy has burst. The first shot kept its own target and added no hit.
    EXPECT_EQ(MemberCount("projectileHit"), 1);
}

TEST_F(Mage, NoShotWithoutALiveTarget) {
    mage->AnimationEvent("Shoot");
    engine::GameObject& enemy = Enemy({0.0f, 0.0f, 8.0f});
    // Set by hand with no frame afterwards, so the mage's per-frame drop of inactive targets
    // cannot help; the shoot event has to notice it itself.
    mage->nearEnemy = enemy;
    enemy.SetActive(false);
    mage->AnimationEvent("Shoot");
    EXPECT_EQ(MemberCount("projectile"), 0);
    EXPECT_EQ(ShakeCount(), 0);
}

TEST_F(Mage, DaggerEventsShowTheBladeAndOpenItsColliderInTurn) {
    mage->AnimationEvent("StartDagger");
    EXPECT_TRUE(mage->daggerObj->activeSelf());
    // Showing the blade does not make it strike: the collider stays off until its own event.
    EXPECT_FALSE(mage->daggerCol->enabled());
    mage->AnimationEvent("DaggerOn");
    EXPECT_TRUE(mage->daggerCol->enabled());
    mage->AnimationEvent("DaggerOff");
    EXPECT_FALSE(mage->daggerCol->enabled());
    mage->AnimationEvent("EndDagger");
    EXPECT_FALSE(mage->daggerObj->activeSelf());

    // A dead mage ignores the event, so a clip that is still running cannot bring the blade out.
    mage->isAlive = false;
    mage->AnimationEvent("StartDagger");
    EXPECT_FALSE(mage->daggerObj->activeSelf());
}

// The animator's punch clip drives the dagger on its own: out, open, closed, away.
TEST_F(Mage, APunchSwingsTheDagger) {
    Enemy({0.0f, 0.0f, 1.5f});
    mage->fireDelay = 0.0f;
    Frames(1);
    ASSERT_TRUE(mage->ani->IsInState("Left Punch Attack"));
    Seconds(0.2f);
    EXPECT_TRUE(mage->daggerObj->activeSelf());
    EXPECT_TRUE(mage->daggerCol->enabled());
    // 0.6 s after the punch began, the clip has closed the collider and put the blade away.
    Seconds(0.4f);
    EXPECT_FALSE(mage->daggerObj->activeSelf());
    EXPECT_FALSE(mage->daggerCol->enabled());
}

// The shoot clip's event fires the shot by itself.
TEST_F(Mage, TheShootClipFiresAtItsEvent) {
    Enemy({0.0f, 0.0f, 8.0f});
    mage->fireDelay = 0.0f;
    Frames(1);
    ASSERT_TRUE(mage->ani->IsInState("CustomShoot"));
    // Starting the clip fires nothing yet; the shot comes from the event within the next 0.2 s.
    EXPECT_EQ(MemberCount("projectile"), 0);
    Seconds(0.2f);
    EXPECT_EQ(MemberCount("projectile"), 1);
}

TEST_F(Mage, LightRayStrikesADetectedEnemy) {
    // With no enemy detected, the call does nothing and takes no effect from the pool.
    mage->LightRay();
    EXPECT_EQ(MemberCount("LightRay"), 0);
    engine::GameObject& enemy = Enemy({4.0f, 0.0f, 4.0f});
    Frames(1);
    mage->LightRay();
    ASSERT_EQ(MemberCount("LightRay"), 1);
    EXPECT_EQ(LastMember("LightRay")->transform().position(), enemy.transform().position());
}

class AutoMove : public Mage {
protected:
    void SetUp() override {
        Mage::SetUp();
        registry = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
        for (int stage = 0; stage < 3; ++stage) {
            engine::GameObject& boss = world.CreateGameObject("Boss");
            // The bosses stand at z = 0, 100 and 200, so the walk's target shows which one was
            // chosen.
            boss.transform().SetPosition({0.0f, 0.0f, 100.0f * static_cast<float>(stage)});
            registry->bosses.emplace_back(boss);
        }
        // The phase serves as the index into `bosses`: 2 selects the one at z = 200.
        record->phase = 2;
    }

    GameManager* registry = nullptr;
};

// Auto-move walks at the current stage's boss and gives the walk back inside a squared distance of 1000.
TEST_F(AutoMove, WalksToTheStageBossAndStopsClose) {
    mage->AutoMoveOn();
    // The mage starts 200 units from that boss, a squared distance of 40000, so it has to walk.
    Frames(1);
    EXPECT_EQ(mage->setter->target.get(), &registry->bosses[2]->transform());
    EXPECT_TRUE(mage->aI->enabled());
    EXPECT_TRUE(mage->aI->canMove);
    EXPECT_TRUE(mage->setter->enabled());
    EXPECT_TRUE(mage->ani->GetBool("Run"));

    mage->transform().SetPosition({0.0f, 0.0f, 200.0f - 31.5f});  // 31.5² = 992.25
    Frames(1);
    // Arriving clears `autoMove` itself along with the agent, the setter and the run animation, so
    // the walk does not resume by itself.
    EXPECT_FALSE(mage->autoMove);
    EXPECT_FALSE(mage->aI->enabled());
    EXPECT_FALSE(mage->aI->canMove);
    EXPECT_FALSE(mage->setter->enabled());
    EXPECT_FALSE(mage->ani->GetBool("Run"));
}

TEST_F(AutoMove, RidingLeavesTheWalkAlone) {
    mage->AutoMoveOn();
    // Set before any frame has run, so the walk never gets as far as choosing a boss.
    mage->ride = true;
    Frames(1);
    EXPECT_FALSE(mage->setter->target);
}

}  // namespace
