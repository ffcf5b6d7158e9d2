/*
 * Follows a magic slot from the press to the effect in a small test world. The press slows the
 * clock and places the marker, the drag shows and moves it, and the release gives the clock back,
 * empties the dial and casts. Tiers 1 and 2 spawn their effect in the release itself, while tier 3
 * hands the target to the mage, whose ReleaseMagic spawns it later. Automatic casting skips the
 * gesture and the mage's animation. Waits are counted in real seconds, but the dial refills on the
 * game clock, so the time scale left by one step matters to the next.
 */
#include <gtest/gtest.h>

#include "MagicTestWorld.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Database.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/GravityMagic.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/MagicZoomIn.hpp"
#include "game/player/Player.hpp"

namespace {

using magictest::kFrame;
using magictest::MagicWorld;
using Type = MagicSlot::MagicType;
using engine::Time;
using engine::Vector3;

// Two points far apart, so that an effect at one cannot pass for an effect at the other.
const Vector3 kAim{6.0f, 0.0f, -4.0f};
const Vector3 kOtherAim{-8.0f, 0.0f, 3.0f};

// Compares each coordinate with a margin of 0.001, since aimed points go through a screen position
// and a ray and pick up rounding on the way.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// ---- Presses that are refused ----

enum class Refusal { Flying, Dead, Stunned, NotLearned, Cooling };

// Each parameter puts the mage, the record or the dial into one state that forbids casting. Fire
// is the element pressed throughout.
class RefusedPress : public MagicWorld, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPress, DoesNothingButItsReleaseStillGivesTheClockBack) {
    // How many fire effects should be active at the end. Only the cooling case has one, from the
    // cast that starts its cooldown.
    int castsBefore = 0;
    switch (GetParam()) {
        case Refusal::Flying:
            mage->fly = true;
            break;
        case Refusal::Dead:
            mage->isAlive = false;
            break;
        case Refusal::Stunned:
            mage->stun = true;
            break;
        case Refusal::NotLearned:
            SetTier(Type::Fire, 0);
            break;
        case Refusal::Cooling:
            // A real cast at another point is the way into the cooldown. The frames after it leave
            // the dial partly refilled.
            Cast(Type::Fire, kOtherAim);
            castsBefore = 1;
            Frames(30);
            break;
    }
    // Read after the set-up, because in the cooling case the dial is neither empty nor full, and
    // the refused press must not touch it.
    const float fillBefore = Icon(Type::Fire).fillAmount();
    const Vector3 home = Slot(Type::Fire).transform().localPosition();
    // Something else has slowed the clock; the refused press leaves it alone.
    Time::SetTimeScale(0.5f);

    Press(Type::Fire, kAim);
    Drag(Type::Fire, kAim);
    EXPECT_FALSE(Slot(Type::Fire).isDrag);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(Slot(Type::Fire).transform().localPosition(), home);

    Release(Type::Fire, kAim);
    // The release sets a flat 1. It does not go back to the 0.5 that was in force at the press.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Slot(Type::Fire).transform().localPosition(), home);
    // This exact comparison has to come before the next frame, which would let a cooling dial move
    // on.
    EXPECT_EQ(Icon(Type::Fire).fillAmount(), fillBefore);
    Frames(1);
    EXPECT_EQ(Active("Lv1_Fire"), castsBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, RefusedPress,
                         ::testing::Values(Refusal::Flying, Refusal::Dead, Refusal::Stunned, Refusal::NotLearned,
                                           Refusal::Cooling));

// ---- Aiming ----

class MagicSlotTest : public MagicWorld {};

TEST_F(MagicSlotTest, APressSlowsTheGameAndTheDragShowsTheMarkerSizedByTheTierBelow) {
    SetTier(Type::Ice, 2);
    Press(Type::Ice, kAim);
    EXPECT_TRUE(Slot(Type::Ice).isDrag);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(Icon(Type::Ice).color.a, 0.25f);
    // Placed at the press, shown by the first drag.
    EXPECT_FALSE(marker->activeSelf());
    ExpectNear(marker->transform().position(), CastPoint(kAim));

    // Reset by hand to show that the drag slows the clock itself and does not rely on the press
    // having done so.
    Time::SetTimeScale(1.0f);
    Drag(Type::Ice, kOtherAim);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(marker->activeSelf());
    // The marker reads the entry at tier - 1, so tier 2 takes iceScale[1].
    EXPECT_EQ(marker->transform().localScale(), Vector3(database->iceScale[1]));
    ExpectNear(marker->transform().position(), CastPoint(kOtherAim));
    // The slot's icon travels with the finger during a drag.
    const engine::Vector2 finger = ScreenOf(kOtherAim);
    EXPECT_NEAR(Slot(Type::Ice).GetComponent<engine::RectShape>()->ScreenPosition().x, finger.x, 1e-2f);

    // A drag whose ray misses leaves the marker where it was.
    HideGround();
    Drag(Type::Ice, kAim);
    ExpectNear(marker->transform().position(), CastPoint(kOtherAim));
}

TEST_F(MagicSlotTest, TheTierThreeWindMarkerStaysOnTheMage) {
    SetTier(Type::Wind, 3);
    mage->transform().SetPosition({10.0f, 0.0f, 5.0f});
    Press(Type::Wind, kAim);
    Drag(Type::Wind, kAim);
    // The aimed point plays no part here. The marker takes the mage's x and z and sits 0.1 above
    // the ground.
    ExpectNear(marker->transform().position(), {10.0f, 0.1f, 5.0f});
    // The mage moves between two drags of one press, which shows that its place is read at each
    // drag and not kept from the press.
    mage->transform().SetPosition({12.0f, 0.0f, 7.0f});
    Drag(Type::Wind, kOtherAim);
    ExpectNear(marker->transform().position(), {12.0f, 0.1f, 7.0f});
}

TEST_F(MagicSlotTest, TheIconShowsTheSpriteOfItsTierAndHidesWhileNotLearned) {
    // The names carry the element number and then the tier, so "Icon2_3" is wind at tier 3. Tier 0
    // has no sprite, and only its hidden state is checked.
    const struct {
        int tier;
        bool enabled;
        const char* sprite;
    } cases[] = {{0, false, nullptr}, {1, true, "Icon2_1"}, {2, true, "Icon2_2"}, {3, true, "Icon2_3"}};
    for (const auto& c : cases) {
        SetTier(Type::Wind, c.tier);
        EXPECT_EQ(Icon(Type::Wind).enabled(), c.enabled) << c.tier;
        if (c.sprite != nullptr) {
            EXPECT_EQ(Icon(Type::Wind).sprite, c.sprite) << c.tier;
        }
    }
}

// ---- Releases of tiers 1 and 2 ----

struct TierCast {
    Type type;
    int tier;
    // The pool tag expected for this element and tier.
    const char* tag;
};

class TierCastTest : public MagicWorld, public ::testing::WithParamInterface<TierCast> {};

TEST_P(TierCastTest, SpawnsTheTagOfItsTierAtTheAimedPointAndStartsTheCooldown) {
    const TierCast& c = GetParam();
    SetTier(c.type, c.tier);
    Press(c.type, kAim);
    Drag(c.type, kAim);
    Release(c.type, kAim);
    EXPECT_FALSE(Slot(c.type).isDrag);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(mage->magicType, c.type);
    // No frame has run since the release, so the empty dial, the grey icon and the spawned effect
    // all have to come from Release itself.
    EXPECT_EQ(Icon(c.type).fillAmount(), 0.0f);
    EXPECT_EQ(Icon(c.type).color, engine::Color::gray);
    ASSERT_EQ(Active(c.tag), 1);
    ExpectNear(LastActive(c.tag)->transform().position(), CastPoint(kAim));
}

// The black hole's first two tiers cast the same gravity object.
INSTANTIATE_TEST_SUITE_P(
    EveryElement, TierCastTest,
    ::testing::Values(TierCast{Type::Fire, 1, "Lv1_Fire"}, TierCast{Type::Fire, 2, "Lv2_FireExplosion"},
                      TierCast{Type::Ice, 1, "Lv1_IceExplosion"}, TierCast{Type::Ice, 2, "Lv2_Frost"},
                      TierCast{Type::Wind, 1, "Lv1_WindExplosion"}, TierCast{Type::Wind, 2, "Lv2_Wind"},
                      TierCast{Type::Lightning, 1, "Lv1_Lightning"}, TierCast{Type::Lightning, 2, "Lv2_Lightning"},
                      TierCast{Type::BlackHole, 1, "Gravity"}, TierCast{Type::BlackHole, 2, "Gravity"}));

TEST_F(MagicSlotTest, GravityIsSizedByTheTierItselfOneEntryPastItsMarker) {
    // The pooled object sets its size through this component, so it is added to the prefab before
    // the first cast.
    PrefabOf("Gravity").AddComponent<GravityMagic>();
    for (int tier : {1, 2}) {
        SetTier(Type::BlackHole, tier);
        // The first round leaves the dial empty. Filling it by hand makes the slot ready again
        // without waiting out the cooldown.
        Icon(Type::BlackHole).SetFillAmount(1.0f);
        Press(Type::BlackHole, kAim);
        Drag(Type::BlackHole, kAim);
        // At tier 1 the marker uses blackholeScale[0] and the cast object blackholeScale[1]. At
        // tier 2 they use entries 1 and 2.
        EXPECT_EQ(marker->transform().localScale(), Vector3(database->blackholeScale[tier - 1])) << tier;
        Release(Type::BlackHole, kAim);
        ASSERT_NE(LastActive("Gravity"), nullptr);
        EXPECT_EQ(LastActive("Gravity")->transform().localScale(), Vector3(database->blackholeScale[tier])) << tier;
        EXPECT_EQ(LastActive("Gravity")->transform().position().y, 1.0f);
    }
}

TEST_F(MagicSlotTest, AReleaseThatMissesCastsAtThePreviousPoint) {
    // Without the ground the aiming ray has nothing to hit, so the slot gets no new point.
    HideGround();
    Cast(Type::Lightning, kAim);
    // The first cast of a slot has no previous point: the origin's.
    ExpectNear(LastActive("Lv1_Lightning")->transform().position(), Vector3(0.0f));

    ground->SetActive(true);
    Icon(Type::Lightning).SetFillAmount(1.0f);
    // This hit makes kAim the slot's last point. The miss that follows is aimed at kOtherAim and
    // must still land on kAim.
    Cast(Type::Lightning, kAim);
    HideGround();
    Icon(Type::Lightning).SetFillAmount(1.0f);
    Cast(Type::Lightning, kOtherAim);
    ExpectNear(LastActive("Lv1_Lightning")->transform().position(), CastPoint(kAim));
    // The cooldown starts all the same.
    EXPECT_EQ(Icon(Type::Lightning).fillAmount(), 0.0f);
}

// ---- Cooldowns ----

struct CooldownCase {
    Type type;
    int tier;
    int level;
    bool fever;
    // True for a cast made by the slot itself, false for one by hand. In fever the automatic time
    // is the shorter one in each pair below.
    bool automatic;
    // Stored as entry 3 of findedTreasurebox, which counts from 0.
    bool fourthBox;
    float seconds;
};

TEST_F(MagicSlotTest, CooldownsPerElementTierAndLevelInAndOutOfFever) {
    // Outside fever the expected time is written as base minus reductions. In these rows each
    // level takes off as many seconds as the tier: fire at tier 3 and level 2 gives 12 - 2 * 3 =
    // 6. Lightning at tier 3 and level 1 gives 11 - 3 = 8, and the box takes 2 more from the cast
    // by hand, leaving 6.
    const CooldownCase cases[] = {
        {Type::Fire, 1, 0, false, false, false, 4.0f},
        {Type::Fire, 3, 2, false, false, false, 12.0f - 6.0f},
        {Type::Ice, 2, 3, false, true, false, 7.0f - 6.0f},
        {Type::Wind, 3, 9, false, false, false, 30.0f - 27.0f},
        {Type::BlackHole, 2, 1, false, false, false, 11.0f - 2.0f},
        // The fourth treasure box shortens only the lightning cast by hand.
        {Type::Lightning, 3, 1, false, false, true, 11.0f - 3.0f - 2.0f},
        {Type::Lightning, 3, 1, false, true, true, 11.0f - 3.0f},
        {Type::Fire, 1, 0, false, false, true, 4.0f},
        // Fever: a fixed time per element, whatever the tier, level or box.
        {Type::Fire, 3, 5, true, false, false, 9.0f},
        {Type::Fire, 3, 5, true, true, false, 3.0f},
        {Type::Ice, 3, 0, true, false, false, 13.0f},
        {Type::Ice, 3, 0, true, true, false, 4.0f},
        {Type::Wind, 3, 0, true, false, false, 30.0f},
        {Type::Wind, 3, 0, true, true, false, 23.0f},
        {Type::Lightning, 3, 4, true, false, true, 4.0f},
        {Type::Lightning, 3, 4, true, true, true, 2.0f},
        {Type::BlackHole, 3, 0, true, false, false, 10.0f},
        {Type::BlackHole, 3, 0, true, true, false, 6.0f},
    };
    // Indexed by the element number, so the order must follow the enum.
    int* levels[magictest::kElements] = {&save->fireLevel, &save->iceLevel, &save->windLevel, &save->lightningLevel,
                                         &save->blackholeLevel};
    for (const CooldownCase& c : cases) {
        // Tier, level, fever and box are all written for each row, so nothing left by an earlier
        // row can shape the result.
        SetTier(c.type, c.tier);
        *levels[static_cast<int>(c.type)] = c.level;
        save->fever = c.fever;
        save->findedTreasurebox[3] = c.fourthBox;
        // Exact equality is possible because whole seconds this small have an exact float value.
        EXPECT_EQ(MagicElement::Cooldown(c.type, c.automatic), c.seconds)
            << static_cast<int>(c.type) << " tier " << c.tier << " level " << c.level << " fever " << c.fever
            << " automatic " << c.automatic;
    }
}

TEST_F(MagicSlotTest, TheDialRefillsOverTheCooldownOnTheGameClockAndTurnsWhiteExactlyFull) {
    save->fireLevel = 1;  // 4 - 1 = 3 s
    Cast(Type::Fire, kAim);
    // Just short of the 3 seconds, so the dial must still be grey and not quite full.
    RealSeconds(2.9f);
    EXPECT_LT(Icon(Type::Fire).fillAmount(), 1.0f);
    EXPECT_EQ(Icon(Type::Fire).color, engine::Color::gray);
    // A stopped clock holds the dial.
    Time::SetTimeScale(0.0f);
    RealSeconds(1.0f);
    // Had the stopped second counted, 3.9 seconds would have passed and the dial would be full.
    EXPECT_LT(Icon(Type::Fire).fillAmount(), 1.0f);
    Time::SetTimeScale(1.0f);
    // 2.9 + 0.2 = 3.1 seconds of running clock, just past the cooldown. The dial must stop at
    // exactly 1 and not run beyond it.
    RealSeconds(0.2f);
    EXPECT_EQ(Icon(Type::Fire).fillAmount(), 1.0f);
    EXPECT_EQ(Icon(Type::Fire).color, engine::Color::white);
    EXPECT_TRUE(Slot(Type::Fire).IsReady());
}

// ---- Tier 3 by hand ----

TEST_F(MagicSlotTest, APressDuringTheCinematicGivesTheClockBackButStaysArmed) {
    // An active front camera is what marks the cinematic as running. The release then neither
    // casts nor disarms the slot.
    mage->frontCamera[1]->SetActive(true);
    Press(Type::Ice, kAim);
    Drag(Type::Ice, kAim);
    Release(Type::Ice, kAim);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Slot(Type::Ice).isDrag);
    EXPECT_TRUE(marker->activeSelf());
    // Nothing was cast, so no cooldown may have started.
    EXPECT_EQ(Icon(Type::Ice).fillAmount(), 1.0f);
    Frames(1);
    EXPECT_EQ(Active("Lv1_IceExplosion"), 0);

    // The next release after the cinematic casts, wherever the finger is then.
    mage->frontCamera[1]->SetActive(false);
    Frames(1);
    // There is no new press here: the slot is still armed from the one made during the cinematic.
    Release(Type::Ice, kOtherAim);
    EXPECT_FALSE(Slot(Type::Ice).isDrag);
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_EQ(Active("Lv1_IceExplosion"), 1);
    ExpectNear(LastActive("Lv1_IceExplosion")->transform().position(), CastPoint(kOtherAim));
}

TEST_F(MagicSlotTest, TheCinematicSlowsTheGameShowsAFrontCameraAndTheBannerThenHandsBack) {
    save->seeSkillAction = true;
    SetTier(Type::Lightning, 3);
    Cast(Type::Lightning, kAim);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(mage->useMagic);
    EXPECT_TRUE(mage->magicCircle->activeSelf());
    // A blend time of 0 makes the change to the front camera a hard cut. The end of the cinematic
    // sets it to 0.5.
    EXPECT_EQ(brain->defaultBlend, 0.0f);
    // Unequal bools mean that exactly one of the two cameras is on. Which one is left open.
    EXPECT_TRUE(mage->frontCamera[0]->activeSelf() != mage->frontCamera[1]->activeSelf());
    ExpectNear(mage->magicPosition, CastPoint(kAim));
    // The animator needs a frame to enter the state that the cast asked for.
    Frames(1);
    EXPECT_TRUE(mage->ani->IsInState("CustomSpell"));

    // The banner must open between 0.7 and 0.8 real seconds. On the game clock, running at 0.1,
    // that would take about ten times as long.
    RealSeconds(0.7f);
    EXPECT_FALSE(banner->activeSelf());
    RealSeconds(0.1f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(ui->magicNameText->text(), "Thunder");
    EXPECT_EQ(ui->magicDescText->text(), "Lightning Magic");
    EXPECT_EQ(ui->magicDescText->color, engine::Color::yellow);
    // It pops in over a quarter of a real second while the game crawls.
    EXPECT_LT(banner->transform().localScale().x, 1.0f);
    RealSeconds(0.25f);
    EXPECT_EQ(banner->transform().localScale(), Vector3(1.0f));

    // The waits add up to about 1.7 seconds here, with everything still showing, and to about 1.85
    // after the next one, by which time the cinematic has handed back.
    RealSeconds(0.65f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.1f);
    RealSeconds(0.15f);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(mage->frontCamera[0]->activeSelf() || mage->frontCamera[1]->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(mage->useMagic);
    EXPECT_EQ(brain->defaultBlend, 0.5f);
}

TEST_F(MagicSlotTest, TheBannerSpeaksTheRecordsLanguage) {
    const struct {
        SaveManager::Language language;
        Type type;
        const char* name;
        const char* desc;
    } cases[] = {
        {SaveManager::Language::Korea, Type::Fire, "메테오", "화염 마법"},
        {SaveManager::Language::Japan, Type::BlackHole, "ブラックホール", "時空間封印術"},
        {SaveManager::Language::English, Type::Wind, "Tornado", "Wind Magic"},
    };
    save->seeSkillAction = true;
    for (const auto& c : cases) {
        save->language = c.language;
        SetTier(c.type, 3);
        // The element may still be cooling from an earlier cast, and a slot that is not ready
        // would refuse the press.
        Icon(c.type).SetFillAmount(1.0f);
        Cast(c.type, kAim);
        // Long enough for the banner to be open, so that its texts belong to this case.
        RealSeconds(0.8f);
        EXPECT_EQ(ui->magicNameText->text(), c.name);
        EXPECT_EQ(ui->magicDescText->text(), c.desc);
        // Brings the total to 2 seconds, past the end of the cinematic, so the next case does not
        // start inside this one.
        RealSeconds(1.2f);
    }
}

TEST_F(MagicSlotTest, WithoutTheCinematicTheCastPlaysAtFullSpeed) {
    save->seeSkillAction = false;
    SetTier(Type::Fire, 3);
    // An odd value, to show that the cast sets the clock to 1 and does not keep what it finds.
    Time::SetTimeScale(0.5f);
    Cast(Type::Fire, kAim);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(mage->useMagic);
    EXPECT_FALSE(mage->frontCamera[0]->activeSelf() || mage->frontCamera[1]->activeSelf());
    // The meteor starts high up and off to the side of the aimed point.
    ExpectNear(mage->magicPosition, CastPoint(kAim) + Vector3(30.0f, 20.0f, 30.0f));
    // magicPosition holds the meteor's start in the air, so the slot keeps the aimed ground point
    // separately.
    ExpectNear(Slot(Type::Fire).tempPosition, CastPoint(kAim));
    // Called directly in place of the animation's event. With the cinematic off the meteor appears
    // at once, without the real delay it has otherwise.
    mage->ReleaseMagic();
    EXPECT_EQ(Active("Lv3_Fire"), 1);
    RealSeconds(2.0f);
    EXPECT_FALSE(mage->meteoCamera->gameObject().activeSelf());
}

TEST_F(MagicSlotTest, TheTierThreeWindRisesBesideTheMage) {
    SetTier(Type::Wind, 3);
    mage->transform().SetPosition({10.0f, 0.0f, 5.0f});
    Cast(Type::Wind, kAim);
    // The aimed point is ignored: the effect rises 3 units along x from the mage, 10 + 3 = 13, and
    // is not lifted.
    ExpectNear(mage->magicPosition, {13.0f, 0.0f, 5.0f});
}

TEST_F(MagicSlotTest, TheCastingAnimationsMagicEventReleasesTheEffect) {
    SetTier(Type::Ice, 3);
    Cast(Type::Ice, kAim);
    // ReleaseMagic is not called here. The event alone must bring the effect, somewhere between
    // 0.25 and 0.4 seconds after the cast.
    RealSeconds(0.25f);
    EXPECT_EQ(Active("Lv3_FrostCast"), 0);
    RealSeconds(0.15f);
    ASSERT_EQ(Active("Lv3_FrostCast"), 1);
    ExpectNear(LastActive("Lv3_FrostCast")->transform().position(), CastPoint(kAim));
}

TEST_F(MagicSlotTest, ADeadMageReleasesNothing) {
    SetTier(Type::Ice, 3);
    Cast(Type::Ice, kAim);
    // The mage dies after the cast but before the release. The direct call must do nothing, and
    // the wait of 0.5 seconds gives the animation's own event time to come and be ignored as well.
    mage->isAlive = false;
    mage->ReleaseMagic();
    RealSeconds(0.5f);
    EXPECT_EQ(Active("Lv3_FrostCast"), 0);
}

TEST_F(MagicSlotTest, TheBlackHoleStopsTheGameTwoGameSecondsAfterTheRelease) {
    SetTier(Type::BlackHole, 3);
    Cast(Type::BlackHole, kAim);
    RealSeconds(1.95f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The waits reach 1.95, 2.05 and 2.3 seconds, so the stop begins around 2 and is over by 2.3.
    // Its end has to be counted in real time, because the game clock stands at 0 meanwhile.
    RealSeconds(0.1f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    RealSeconds(0.25f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The release of each element, counted in real seconds from the "Magic" event while the clock stands still.
struct Release3 {
    Type type;
    const char* tag;  // null: the whirlwinds
    // Zero means that the effect appears within the call to ReleaseMagic itself.
    float delay;
};

class TierThreeRelease : public MagicWorld, public ::testing::WithParamInterface<Release3> {};

TEST_P(TierThreeRelease, LandsAfterItsRealDelayAtTheAimedPointOfThatMoment) {
    const Release3& c = GetParam();
    save->seeSkillAction = true;
    SetTier(c.type, 3);
    Cast(c.type, kAim);
    // With the game clock at 0, a delay counted in game time would never run out.
    Time::SetTimeScale(0.0f);
    mage->ReleaseMagic();
    // The whirlwinds have no pool tag, delay or landing point, so the remaining checks do not
    // apply to them.
    if (c.tag == nullptr) {
        for (const auto& wind : mage->whirlWinds)
            EXPECT_TRUE(wind->activeSelf());
        return;
    }
    if (c.delay > 0.0f) {
        // Looks 0.05 seconds before and after the due time: for fire nothing at 0.95 and one
        // effect at 1.05.
        RealSeconds(c.delay - 0.05f);
        EXPECT_EQ(Active(c.tag), 0);
        // Moved during the wait. The effect must land on the new point, so magicPosition has to be
        // read at the spawn and not at the release.
        mage->magicPosition = {1.0f, 2.0f, 3.0f};
        RealSeconds(0.1f);
    }
    ASSERT_EQ(Active(c.tag), 1);
    // Entries without a delay never had their target moved, so they are expected at the point that
    // was aimed at.
    ExpectNear(LastActive(c.tag)->transform().position(), c.delay > 0.0f ? Vector3(1.0f, 2.0f, 3.0f) : CastPoint(kAim));
}

INSTANTIATE_TEST_SUITE_P(EveryElement, TierThreeRelease,
                         ::testing::Values(Release3{Type::Fire, "Lv3_Fire", 1.0f},
                                           Release3{Type::Ice, "Lv3_FrostCast", 0.0f},
                                           Release3{Type::Wind, nullptr, 0.0f},
                                           Release3{Type::Lightning, "Lv3_Lightning", 1.5f},
                                           Release3{Type::BlackHole, "BlackHole", 0.75f}));

TEST_F(MagicSlotTest, TheMeteorViewWatchesFromBehindTheStartForASecondAndAQuarter) {
    engine::GameObject& meteor = world.CreateGameObject("Meteor");
    meteor.transform().SetPosition({40.0f, 20.0f, 40.0f});
    mage->SeeMeteo(meteor.transform(), {40.0f, 20.0f, 40.0f});
    engine::GameObject& view = mage->meteoCamera->gameObject();
    EXPECT_TRUE(view.activeSelf());
    // The view stands at the start plus (-30, -10, -35): from (40, 20, 40) that gives (10, 10, 5).
    // It keeps looking at the meteor.
    ExpectNear(view.transform().position(), {10.0f, 10.0f, 5.0f});
    EXPECT_EQ(mage->meteoCamera->lookAt.get(), &meteor.transform());
    // A stopped clock shows that the view is timed in real seconds. It is on at 1.2 and off at
    // 1.3.
    Time::SetTimeScale(0.0f);
    RealSeconds(1.2f);
    EXPECT_TRUE(view.activeSelf());
    RealSeconds(0.1f);
    EXPECT_FALSE(view.activeSelf());
}

TEST_F(MagicSlotTest, ACinematicWithoutAFrontCameraStillHandsBackOnTime) {
    save->seeSkillAction = true;
    // With no camera to choose, the cast must not index into the list, yet the clock and the mage
    // have to come back after the same time as usual.
    mage->frontCamera.clear();
    SetTier(Type::Ice, 3);
    Cast(Type::Ice, kAim);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    RealSeconds(1.85f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(mage->useMagic);
}

TEST_F(MagicSlotTest, TheZoomInCutsToItsCameraOnlyWithTheCinematicSetting) {
    engine::GameObject& close = world.CreateGameObject("CloseUp");
    close.SetActive(false);
    engine::GameObject& holder = world.CreateGameObject("Circle");
    // The holder is off while the component is added and given its camera, so switching it on in
    // the loop is what sets it to work.
    holder.SetActive(false);
    holder.AddComponent<MagicZoomIn>().cam = close;
    const struct {
        bool setting;
        bool shown;
        float blend;
    } cases[] = {{true, true, 0.0f}, {false, false, 2.0f}};
    for (const auto& c : cases) {
        save->seeSkillAction = c.setting;
        // A value that the component sets in neither state, so finding 2 afterwards shows that the
        // blend was left alone.
        brain->defaultBlend = 2.0f;
        holder.SetActive(true);
        EXPECT_EQ(close.activeSelf(), c.shown) << c.setting;
        EXPECT_EQ(brain->defaultBlend, c.blend) << c.setting;
        // Going off always blends back out.
        holder.SetActive(false);
        EXPECT_FALSE(close.activeSelf());
        EXPECT_EQ(brain->defaultBlend, 0.5f);
    }
}

// ---- Automatic casting ----

TEST_F(MagicSlotTest, AutomaticCastingSpendsTheCooldownWithNoEnemyInRange) {
    save->autoMagic = true;
    Slot(Type::Fire).StartAutoMagic();
    // The first pass runs within StartAutoMagic, so the dial is empty before a frame has gone by.
    EXPECT_EQ(Icon(Type::Fire).fillAmount(), 0.0f);
    EXPECT_EQ(Icon(Type::Fire).color, engine::Color::gray);
    Frames(1);
    EXPECT_EQ(Active("Lv1_Fire"), 0);
}

TEST_F(MagicSlotTest, AutomaticCastingHitsTheNearestEnemyWhereItStands) {
    Enemy({5.0f, 0.0f, 5.0f});
    Enemy({15.0f, 0.0f, 5.0f});
    // The new enemies get one frame before the slot looks for its target.
    Frames(1);
    save->autoMagic = true;
    SetTier(Type::Ice, 2);
    Slot(Type::Ice).StartAutoMagic();
    ASSERT_EQ(Active("Lv2_Frost"), 1);
    // On the enemy itself, not lifted like an aimed cast.
    ExpectNear(LastActive("Lv2_Frost")->transform().position(), {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(mage->magicType, Type::Ice);
    // Cooling now: the next passes cast nothing until the dial is full again (7 s).
    RealSeconds(6.5f);
    EXPECT_EQ(Active("Lv2_Frost") + 0, 1);
}

TEST_F(MagicSlotTest, AutomaticTierThreeCastsWithoutTheMage) {
    Enemy({5.0f, 0.0f, 5.0f});
    Frames(1);
    save->autoMagic = true;
    save->seeSkillAction = true;
    SetAllTiers(3);
    for (MagicSlot* slot : slots)
        slot->StartAutoMagic();
    EXPECT_EQ(Active("Lv3_Fire"), 1);
    // The same offset as for a cast by hand, added to the enemy's place: 5 + 30, 0 + 20 and 5 +
    // 30.
    ExpectNear(LastActive("Lv3_Fire")->transform().position(), {35.0f, 20.0f, 35.0f});
    EXPECT_EQ(Active("Lv3_FrostCast"), 1);
    EXPECT_EQ(Active("Lv3_Lightning"), 1);
    EXPECT_EQ(Active("BlackHole"), 1);
    for (const auto& wind : mage->whirlWinds)
        EXPECT_TRUE(wind->activeSelf());
    // No animation, no cinematic; the black hole's hit stop comes at once.
    EXPECT_FALSE(mage->useMagic);
    EXPECT_FALSE(mage->magicCircle->activeSelf());
    // The black hole belongs to the slots just started, and its stop does not wait the two seconds
    // that follow a cast by hand.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(MagicSlotTest, AutomaticCastingEndsWhenTheSettingGoesOff) {
    Enemy({5.0f, 0.0f, 5.0f});
    Frames(1);
    save->autoMagic = true;
    Slot(Type::Lightning).StartAutoMagic();
    EXPECT_EQ(Active("Lv1_Lightning"), 1);
    save->autoMagic = false;
    // Long enough for lightning to cool down. A slot still casting by itself would have emptied
    // the dial again.
    RealSeconds(4.0f);
    EXPECT_TRUE(Slot(Type::Lightning).IsReady());
    // Turning the setting back on does not wake the slot by itself. StartAutoMagic has to be
    // called again.
    save->autoMagic = true;
    RealSeconds(2.0f);
    EXPECT_TRUE(Slot(Type::Lightning).IsReady());
}

// ---- Through the pointer ----

TEST_F(MagicSlotTest, ATouchDraggedFromTheSlotOntoTheGroundCastsThere) {
    engine::Input& input = world.System<engine::Input>();
    // Noted before the press, because the slot follows the finger. The last check compares against
    // it to show that the slot went back.
    const engine::Vector2 icon = Slot(Type::Fire).GetComponent<engine::RectShape>()->ScreenPosition();
    input.InjectPointerDown(0, icon);
    // Each event gets its own frame, since the input passes it on to the slot only when the world
    // runs.
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    input.InjectPointerMove(0, ScreenOf(kAim));
    Frames(1);
    EXPECT_TRUE(marker->activeSelf());
    input.InjectPointerUp(0, ScreenOf(kAim));
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_EQ(Active("Lv1_Fire"), 1);
    ExpectNear(LastActive("Lv1_Fire")->transform().position(), CastPoint(kAim));
    EXPECT_EQ(Slot(Type::Fire).GetComponent<engine::RectShape>()->ScreenPosition(), icon);
}

}  // namespace
