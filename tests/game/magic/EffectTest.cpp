/*
 * Tests the components that make up magic effects: colliders that open or close on a timer,
 * falling meteors, gravity fields, hit stop, healing and whirlwinds. Most tests put one component
 * on a pool prefab, take a member with Take, let real time pass with RealSeconds and check what is
 * switched on and where. Changing the time scale in between shows which clock a timer runs on.
 * Several tests switch a member off early and take it again, since the pool hands the same object
 * out once more and a timer left from the first use would disturb the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MagicTestWorld.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/BlackHole.hpp"
#include "game/magic/ChangePSColor.hpp"
#include "game/magic/ColliderOff.hpp"
#include "game/magic/FrostCast.hpp"
#include "game/magic/GravityMagic.hpp"
#include "game/magic/HealWhenHidden.hpp"
#include "game/magic/HitStop.hpp"
#include "game/magic/LightRay.hpp"
#include "game/magic/MagicRain.hpp"
#include "game/magic/MagicScale.hpp"
#include "game/magic/MeteoMove.hpp"
#include "game/magic/MoveMeteoPosition.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/magic/WhirlWind.hpp"
#include "game/player/Player.hpp"

namespace {

using engine::Time;
using engine::Vector3;
using magictest::MagicWorld;

// Checks the axes one by one without stopping, so a failure reports each axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EffectTest : public MagicWorld {
protected:
    // A pool entry "Effect" carrying a trigger collider and the hit record.
    engine::GameObject& EffectPrefab() {
        // The collider goes on before the record. Tests that call Prefab directly get neither, so
        // Open must not be used on their effects.
        engine::GameObject& prefab = Prefab("Effect");
        prefab.AddComponent<engine::SphereCollider>().isTrigger = true;
        prefab.AddComponent<PlayerMagic>();
        return prefab;
    }
    static bool Open(const engine::GameObject& effect) { return effect.GetComponent<engine::Collider>()->enabled(); }
};

// ---- The hit record ----

TEST_F(EffectTest, TheRecordReopensItsColliderFlashesAndSoundsAtEachSwitchOn) {
    PlayerMagic& record = *EffectPrefab().GetComponent<PlayerMagic>();
    record.flashEffect = "Lv3_Frost";
    record.effectSound = AudioManager::EffectClips::Nuke;
    // The flash is expected as soon as Take returns, at the effect's own place, while the sounds
    // are counted after one frame. The projectileFlash sound comes with the flash although the
    // flash effect here is Lv3_Frost.
    engine::GameObject& effect = Take("Effect", {3.0f, 0.0f, 4.0f});
    EXPECT_EQ(Active("Lv3_Frost"), 1);
    ExpectNear(LastActive("Lv3_Frost")->transform().position(), {3.0f, 0.0f, 4.0f});
    Frames(1);
    EXPECT_EQ(Plays("projectileFlash"), 1);
    EXPECT_EQ(Plays("Nuke"), 1);

    // An enemy closed it after a one-hit cast; the next use opens it again.
    effect.GetComponent<PlayerMagic>()->col->SetEnabled(false);
    // Switching off frees the member for reuse. Comparing addresses proves that Take returned this
    // same object, so the open collider comes from the switch-on and not from a fresh copy.
    effect.SetActive(false);
    EXPECT_EQ(&Take("Effect"), &effect);
    EXPECT_TRUE(Open(effect));
}

TEST_F(EffectTest, ARecordWithoutFlashOrSoundSpawnsAndPlaysNothing) {
    EffectPrefab();
    Take("Effect");
    Frames(1);
    EXPECT_EQ(Plays("projectileFlash"), 0);
    EXPECT_EQ(Plays("Nuke"), 0);
}

// ---- Colliders that open late ----

struct LateOpening {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    float delay;
    // A plain function pointer, so the lambdas passed in must not capture anything.
    void (*add)(engine::GameObject&);
};

class LateOpeningTest : public EffectTest, public ::testing::WithParamInterface<LateOpening> {};

// Looks 0.05 s before and 0.05 s after the delay: 0.45 and 0.55 for LightRay, 0.55 and 0.65 for
// MagicRain. With the clock stopped, only a timer on real time can open the collider.
TEST_P(LateOpeningTest, OpensAfterItsRealDelayAndClosesWhenSwitchedOff) {
    GetParam().add(EffectPrefab());
    engine::GameObject& effect = Take("Effect");
    EXPECT_FALSE(Open(effect));
    Time::SetTimeScale(0.0f);
    RealSeconds(GetParam().delay - 0.05f);
    EXPECT_FALSE(Open(effect));
    RealSeconds(0.1f);
    EXPECT_TRUE(Open(effect));
    effect.SetActive(false);
    EXPECT_FALSE(Open(effect));
}

// For LightRay the first use ends at 0.3 and the second check falls 0.25 s into the second use,
// 0.55 s after the first began, just past the old opening at 0.5. Another 0.3 s brings the second
// use to 0.55, past its own. MagicRain gives 0.35 and 0.65 against 0.6.
TEST_P(LateOpeningTest, AnEarlySwitchOffLeavesNoOpeningForTheNextUse) {
    GetParam().add(EffectPrefab());
    engine::GameObject& effect = Take("Effect");
    RealSeconds(0.3f);
    effect.SetActive(false);
    ASSERT_EQ(&Take("Effect"), &effect);
    // Where the first use would have opened, the second stays closed until its own time.
    RealSeconds(GetParam().delay - 0.3f + 0.05f);
    EXPECT_FALSE(Open(effect));
    RealSeconds(0.3f);
    EXPECT_TRUE(Open(effect));
}

INSTANTIATE_TEST_SUITE_P(
    Both, LateOpeningTest,
    ::testing::Values(LateOpening{"LightRay", 0.5f, [](engine::GameObject& o) { o.AddComponent<LightRay>(); }},
                      LateOpening{"MagicRain", 0.6f, [](engine::GameObject& o) { o.AddComponent<MagicRain>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectTest, ColliderOffGivesOneShortWindowPerUse) {
    EffectPrefab().AddComponent<ColliderOff>().delay = 0.2f;
    engine::GameObject& effect = Take("Effect");
    EXPECT_TRUE(Open(effect));
    Time::SetTimeScale(0.0f);
    RealSeconds(0.25f);
    EXPECT_FALSE(Open(effect));

    // Switched off 0.05 s into a use and reused: the old close does not cut the new window short.
    effect.SetActive(false);
    Take("Effect");
    // The reuse comes 0.05 s into the second use. After 0.17 s more, 0.22 s have passed since that
    // use began, so its close at 0.2 would show, yet the third use is still inside its window. The
    // last 0.05 s takes the third use to 0.22 and shut. The clock stays stopped throughout.
    RealSeconds(0.05f);
    effect.SetActive(false);
    Take("Effect");
    RealSeconds(0.17f);
    EXPECT_TRUE(Open(effect));
    RealSeconds(0.05f);
    EXPECT_FALSE(Open(effect));
}

// ---- Placement and camera ----

TEST_F(EffectTest, MagicScaleSetsTheHeightAndShakesOnlyWhenItHasATime) {
    MagicScale& scale = Prefab("Effect").AddComponent<MagicScale>();
    scale.yPos = 2.5f;
    engine::ImpulseSource& impulse = *mage->impulseSource;
    // A value the component would not set, so even a write of 0 by the quiet effect would show.
    // Only y is replaced by yPos; x and z stay as taken.
    impulse.amplitudeGain = -1.0f;
    engine::GameObject& quiet = Take("Effect", {4.0f, 0.1f, 5.0f});
    ExpectNear(quiet.transform().position(), {4.0f, 2.5f, 5.0f});
    EXPECT_EQ(impulse.amplitudeGain, -1.0f);

    engine::GameObject& heavy = Prefab("Heavy");
    MagicScale& shaking = heavy.AddComponent<MagicScale>();
    shaking.shakeCameraTime = 0.4f;
    shaking.shakeCameraStrength = 3.0f;
    Take("Heavy");
    EXPECT_EQ(impulse.amplitudeGain, 3.0f);
    EXPECT_EQ(impulse.sustainTime, 0.4f);
}

// ---- Meteors ----

TEST_F(EffectTest, MeteoMoveLandsThirtyOnAndLeavesItsEffect) {
    // The landing point is 30 further on in x and z and at height 0, whatever the start height:
    // (10, 20, 10) ends at (40, 0, 40). The checks at 0.5 and 1.05 s lie on either side of the
    // move time of 1 s.
    MeteoMove& move = Prefab("Effect").AddComponent<MeteoMove>();
    move.disableEffect = "Lv3_Frost";
    move.moveTime = 1.0f;
    engine::GameObject& meteor = Take("Effect", {10.0f, 20.0f, 10.0f});
    RealSeconds(0.5f);
    EXPECT_TRUE(meteor.activeSelf());
    EXPECT_GT(meteor.transform().position().y, 0.0f);
    RealSeconds(0.55f);
    EXPECT_FALSE(meteor.activeSelf());
    ExpectNear(meteor.transform().position(), {40.0f, 0.0f, 40.0f});
    ASSERT_EQ(Active("Lv3_Frost"), 1);
    ExpectNear(LastActive("Lv3_Frost")->transform().position(), {40.0f, 0.0f, 40.0f});
}

TEST_F(EffectTest, TheTierThreeMeteorFallsByItsOffsetSpeedingUpAndExplodesWhereItLands) {
    MoveMeteoPosition& move = Prefab("Effect").AddComponent<MoveMeteoPosition>();
    // An offset from the start, not a place in the world: (36, 20.1, 26) plus this gives the
    // landing point (6, 0.1, -4).
    move.targetPosition = {-30.0f, -20.0f, -30.0f};
    move.duration = 1.0f;
    engine::GameObject& meteor = Take("Effect", {36.0f, 20.1f, 26.0f});
    // With 0.5 cubed = 0.125, the expected place is (32.25, 17.6, 22.25). The meteor moves in x at
    // 3 × 0.25 × 30 = 22.5 units a second by then, so the tolerance of 0.6 allows for about 0.027
    // s of frame timing.
    RealSeconds(0.5f);
    // Cubic ease-in: an eighth of the way at half time.
    ExpectNear(meteor.transform().position(), {36.0f - 30.0f / 8.0f, 20.1f - 20.0f / 8.0f, 26.0f - 30.0f / 8.0f}, 0.6f);
    RealSeconds(0.55f);
    EXPECT_FALSE(meteor.activeSelf());
    ASSERT_EQ(Active("Lv3_FireExplosion"), 1);
    ExpectNear(LastActive("Lv3_FireExplosion")->transform().position(), {6.0f, 0.1f, -4.0f});
}

// Both movers: switched off in flight and reused, the first flight neither moves nor explodes the second.
TEST_F(EffectTest, AMeteorSwitchedOffInFlightAndReusedLandsOnceFromItsNewStart) {
    MoveMeteoPosition& move = Prefab("Effect").AddComponent<MoveMeteoPosition>();
    // No sideways offset, so x has to stay exactly 50 in flight and can be compared without a
    // tolerance.
    move.targetPosition = {0.0f, -20.0f, 0.0f};
    move.duration = 1.0f;
    MeteoMove& other = Prefab("Other").AddComponent<MeteoMove>();
    other.disableEffect = "Lv3_Frost";
    other.moveTime = 1.0f;
    engine::GameObject& meteor = Take("Effect", {0.0f, 20.0f, 0.0f});
    engine::GameObject& falling = Take("Other", {0.0f, 20.0f, 0.0f});
    RealSeconds(0.5f);
    meteor.SetActive(false);
    falling.SetActive(false);
    Take("Effect", {50.0f, 20.0f, 50.0f});
    Take("Other", {-50.0f, 20.0f, -50.0f});
    // Now 1.1 s after the first flights began, when they would have landed, but only 0.6 s into
    // the second. An explosion here would belong to the old flight. Another 0.5 s brings the
    // second pair down, MeteoMove at -50 + 30 = -20.
    RealSeconds(0.6f);
    EXPECT_EQ(Active("Lv3_FireExplosion"), 0);
    EXPECT_EQ(Active("Lv3_Frost"), 0);
    EXPECT_GT(meteor.transform().position().y, 0.0f);
    EXPECT_EQ(meteor.transform().position().x, 50.0f);
    RealSeconds(0.5f);
    ASSERT_EQ(Active("Lv3_FireExplosion"), 1);
    ExpectNear(LastActive("Lv3_FireExplosion")->transform().position(), {50.0f, 0.0f, 50.0f});
    ASSERT_EQ(Active("Lv3_Frost"), 1);
    ExpectNear(LastActive("Lv3_Frost")->transform().position(), {-20.0f, 0.0f, -20.0f});
}

TEST_F(EffectTest, TheFrostCastBringsTheFrostDownWhereItStoodWhenItGoes) {
    Prefab("Effect").AddComponent<FrostCast>();
    engine::GameObject& cast = Take("Effect", {7.0f, 0.1f, 2.0f});
    EXPECT_EQ(Active("Lv3_Frost"), 0);
    // The frost is expected with no frame in between, so it has to be spawned by the switch-off
    // itself.
    cast.SetActive(false);
    ASSERT_EQ(Active("Lv3_Frost"), 1);
    ExpectNear(LastActive("Lv3_Frost")->transform().position(), {7.0f, 0.1f, 2.0f});
}

// ---- Gravity and the black hole ----

TEST_F(EffectTest, GravityHoldsForItsRealTimeThenShrinksOnTheGameClock) {
    // The saved blackhole value decides the field's scale: 2 gives 5 here, and 1 gives 3.5 in the
    // next test. The height is set to 1 whatever height was asked for.
    save->blackhole = 2;
    Prefab("Effect").AddComponent<GravityMagic>().disableTimer = 2.0f;
    engine::GameObject& field = Take("Effect", {1.0f, 0.1f, 1.0f});
    EXPECT_EQ(field.transform().position().y, 1.0f);
    EXPECT_EQ(field.transform().localScale(), Vector3(5.0f));
    Time::SetTimeScale(0.0f);
    // Runs past the 2 s hold with the clock stopped. The hold ends on real time, but the shrink
    // cannot advance until the clock runs again; it then takes about a second, still going at 0.5
    // s and over by 1.05 s.
    RealSeconds(2.1f);
    // The shrink waits for the clock.
    EXPECT_EQ(field.transform().localScale(), Vector3(5.0f));
    Time::SetTimeScale(1.0f);
    RealSeconds(0.5f);
    EXPECT_LT(field.transform().localScale().x, 5.0f);
    EXPECT_TRUE(field.activeSelf());
    RealSeconds(0.55f);
    EXPECT_FALSE(field.activeSelf());
}

TEST_F(EffectTest, AGravityFieldSwitchedOffEarlyAndReusedKeepsItsFullTime) {
    save->blackhole = 1;
    Prefab("Effect").AddComponent<GravityMagic>().disableTimer = 2.0f;
    engine::GameObject& field = Take("Effect");
    RealSeconds(1.5f);
    field.SetActive(false);
    Take("Effect");
    // This is 2.5 s after the first use began, past its hold of 2 s, so a leftover timer would
    // already be shrinking the field. The second use is only 1 s old and keeps its full 3.5. After
    // 2.2 s more it is 3.2 s old, beyond the 2 s hold and the shrink of about 1 s.
    RealSeconds(1.0f);
    EXPECT_EQ(field.transform().localScale(), Vector3(3.5f));
    RealSeconds(2.2f);
    EXPECT_FALSE(field.activeSelf());
}

// The checks fall at 0.55 s, fully grown; at 5.25 s, still full size; and at 5.5 s, gone with its
// scale back at 0, ready to grow again on the next use.
TEST_F(EffectTest, TheBlackHoleGrowsSwallowsAndCollapses) {
    Prefab("Effect").AddComponent<BlackHole>();
    engine::GameObject& hole = Take("Effect");
    EXPECT_EQ(hole.transform().localScale(), Vector3(0.0f));
    RealSeconds(0.55f);
    EXPECT_EQ(hole.transform().localScale(), Vector3(1.65f));
    RealSeconds(4.7f);
    EXPECT_TRUE(hole.activeSelf());
    EXPECT_EQ(hole.transform().localScale(), Vector3(1.65f));
    RealSeconds(0.25f);
    EXPECT_FALSE(hole.activeSelf());
    EXPECT_EQ(hole.transform().localScale(), Vector3(0.0f));
}

TEST_F(EffectTest, ABlackHoleSwitchedOffEarlyAndReusedLivesItsWholeTime) {
    Prefab("Effect").AddComponent<BlackHole>();
    engine::GameObject& hole = Take("Effect");
    RealSeconds(0.2f);
    hole.SetActive(false);
    // The second use starts 2 s after the first. At 3.6 s into it, 5.6 s have passed since the
    // first began, which is beyond a whole life of 5.5 s. Two more seconds end the second life.
    RealSeconds(1.8f);
    Take("Effect");
    RealSeconds(3.6f);
    // The first use's collapse would have come by now.
    EXPECT_TRUE(hole.activeSelf());
    EXPECT_EQ(hole.transform().localScale(), Vector3(1.65f));
    RealSeconds(2.0f);
    EXPECT_FALSE(hole.activeSelf());
}

// The pool copies a busy member for the next request; the copy's timers are its own.
TEST_F(EffectTest, AMemberCopiedWhileBusyLeavesTheOriginalsTimersAlone) {
    Prefab("Effect").AddComponent<BlackHole>();
    engine::GameObject& first = Take("Effect");
    RealSeconds(2.0f);
    // The first hole is still active, so the pool has to make another member. The copy starts 2 s
    // later: after 3.5 s the first is 5.5 s old and gone, and 2 s after that the copy reaches the
    // same age.
    engine::GameObject& copy = Take("Effect");
    ASSERT_NE(&copy, &first);
    RealSeconds(3.5f);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(copy.activeSelf());
    RealSeconds(2.0f);
    EXPECT_FALSE(copy.activeSelf());
}

// ---- Hit stop and heal ----

TEST_F(EffectTest, AHitStopFreezesOnlyAFullSpeedGame) {
    // Each case holds the time scale before the blow and the one expected during it. At 1 or above
    // the game stops; slow motion at 0.5 or 0.1 is left as it is, and a stopped game stays
    // stopped.
    const struct {
        float clock;
        float during;
    } cases[] = {{1.0f, 0.0f}, {1.5f, 0.0f}, {0.5f, 0.5f}, {0.1f, 0.1f}, {0.0f, 0.0f}};
    Prefab("Effect").AddComponent<HitStop>().timer = 0.1f;
    for (const auto& c : cases) {
        Time::SetTimeScale(c.clock);
        engine::GameObject& blow = Take("Effect");
        EXPECT_EQ(Time::timeScale(), c.during) << c.clock;
        // The blow goes before its 0.1 s are over, so the clock has to be released even though the
        // effect is already off.
        blow.SetActive(false);
        RealSeconds(0.15f);
        // Picks the two cases where the blow itself stopped the clock. Both come back to 1, so a
        // game at 1.5 does not get its old speed back.
        if (c.during == 0.0f && c.clock > 0.0f) {
            EXPECT_EQ(Time::timeScale(), 1.0f) << c.clock;
        }
    }
}

TEST_F(EffectTest, HealWhenHiddenRefillsTheMageWhenItGoes) {
    Prefab("Effect").AddComponent<HealWhenHidden>();
    mage->fullHp = 150.0f;
    mage->currentHp = 20.0f;
    mage->transform().SetPosition({3.0f, 0.0f, 3.0f});
    engine::GameObject& potion = Take("Effect");
    // Taking the potion changes nothing; the refill to full health comes with the switch-off. The
    // Revival effect is then expected at the mage's position.
    EXPECT_EQ(mage->currentHp, 20.0f);
    potion.SetActive(false);
    EXPECT_EQ(mage->currentHp, 150.0f);
    ASSERT_EQ(Active("Revival"), 1);
    ExpectNear(LastActive("Revival")->transform().position(), {3.0f, 0.0f, 3.0f});
}

// ---- Whirlwinds ----

class WhirlWindTest : public EffectTest {
protected:
    engine::GameObject& Wind() { return *mage->whirlWinds[0]; }
    WhirlWind& Whirl() { return *Wind().GetComponent<WhirlWind>(); }
    // Reads the first particle system only: 40 while the wind blows and 0 once it has stopped.
    float Rate() { return Whirl().ps[0]->emission.rateOverTime; }
    // Angle in degrees of the wind as seen from the mage, measured from +z towards +x: an offset
    // along +z gives 0 and one along +x gives 90. The factor is 180 / pi.
    float Heading() {
        const Vector3 offset = Wind().transform().position() - mage->transform().position();
        return std::atan2(offset.x, offset.z) * 57.29578f;
    }
};

TEST_F(WhirlWindTest, CirclesTheMageStopsBlowingAtItsLifeTimeAndGoesASecondLater) {
    mage->transform().SetPosition({10.0f, 0.0f, 0.0f});
    mage->StartWhirlWinds();
    EXPECT_EQ(Rate(), 40.0f);
    const float start = Heading();
    // The difference of two headings can jump by 360 where atan2 wraps. From 170 to -100 it is
    // -270, which std::remainder folds back to 90.
    RealSeconds(1.0f);
    // 90 degrees a game second around the world's vertical, seen from above clockwise.
    EXPECT_NEAR(std::remainder(Heading() - start, 360.0f), 90.0f, 2.0f);
    Time::SetTimeScale(0.0f);
    // With the first second this makes 5.05 s of real time, and the clock is stopped for most of
    // it, so the life time counts real seconds. The wind has stopped blowing by then but is still
    // switched on.
    RealSeconds(4.05f);
    EXPECT_EQ(Rate(), 0.0f);
    EXPECT_TRUE(Wind().activeSelf());
    // Taken while the clock stands still. The heading has to change again once it runs, which
    // shows that the wind keeps circling after it stops blowing.
    const float calm = Heading();
    Time::SetTimeScale(1.0f);
    RealSeconds(0.5f);
    EXPECT_NE(Heading(), calm);
    RealSeconds(0.5f);
    EXPECT_FALSE(Wind().activeSelf());
}

TEST_F(WhirlWindTest, AWhirlwindSwitchedOffEarlyBlowsItsWholeLifeNextTime) {
    mage->StartWhirlWinds();
    RealSeconds(3.0f);
    // Switched directly and not through StartWhirlWinds, so the fresh start has to come from the
    // switch-on alone. The check 2.5 s later is 5.5 s after the first start, past the old life,
    // and 3.6 s more makes 6.1 s, past the new life and its last second.
    Wind().SetActive(false);
    Wind().SetActive(true);
    EXPECT_EQ(Rate(), 40.0f);
    RealSeconds(2.5f);
    EXPECT_EQ(Rate(), 40.0f);
    EXPECT_TRUE(Wind().activeSelf());
    RealSeconds(3.6f);
    EXPECT_FALSE(Wind().activeSelf());
}

TEST_F(EffectTest, ChangePSColorTintsEverySystem) {
    engine::GameObject& effect = world.CreateGameObject("Tinted");
    ChangePSColor& tint = effect.AddComponent<ChangePSColor>();
    for (int i = 0; i < 2; ++i) {
        tint.ps.emplace_back(
            world.CreateGameObject("Part", &effect.transform()).AddComponent<engine::ParticleSystem>());
    }
    // ChangeColor has to pass over this empty entry without touching it, while the two systems
    // before it still get the tint.
    tint.ps.emplace_back();  // a system that is gone
    tint.ChangeColor(engine::Color::green);
    EXPECT_EQ(tint.ps[0]->startColor, engine::Color::green);
    EXPECT_EQ(tint.ps[1]->startColor, engine::Color::green);
}

}  // namespace
