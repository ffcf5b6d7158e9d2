/*
 * Checks what one contact does to a pooled enemy, from the touch through damage, freezing, capture
 * or death to the enemy's next life. Standing spawns an enemy with known size and health, and Hit
 * places a magic 3 m away, touches the enemy with it and returns it. Checks made before any frame
 * runs show what the contact itself does; those after Seconds show what its timers do.
 * Table-driven tests cover magic kinds, hit stop, freeze chances, damage and healing, and the last
 * group switches enemies off midway to see that no old timer reaches the next life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EnemyWorld.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/Material.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace enemytest {
namespace {

using Edit = std::function<void(PlayerMagic&)>;

// The enemy stands between the mage and the magic, which is 3 m further along +z. A pull therefore
// raises the enemy's z and a push lowers it.
constexpr engine::Vector3 kHere{0.0f, 0.0f, 5.0f};
const engine::Vector3 kMagicAt{0.0f, 0.0f, 8.0f};

// An enemy of known size and hit points, standing near the mage.
class EnemyHit : public EnemyWorld {
protected:
    // Nobody engages, so nobody walks: every move seen is the hit's.
    void SetUp() override {
        // The base set-up comes first because it provides the templates changed on the next line.
        // They are changed before any enemy spawns.
        EnemyWorld::SetUp();
        EachTemplate([](EnemyObject& type) { type.recognizeDistance = 0.0f; });
    }
    // Spawning chooses size and health itself, so both are overwritten afterwards. That gives the
    // tests exact sums, and a size that decides how wind acts on the enemy.
    Enemy& Standing(float scale = 0.8f, float hp = 100.0f) {
        Enemy& enemy = Spawn(kHere);
        enemy.transform().SetLocalScale(engine::Vector3(scale));
        enemy.hp = hp;
        return enemy;
    }
    // Returns the magic so a test can switch it off, destroy it or measure from it. Unless
    // dontdisableAfterCrash is set, it is already switched off by the time this returns.
    PlayerMagic& Hit(Enemy& enemy, const Edit& edit) {
        PlayerMagic& magic = Magic(kMagicAt, edit);
        Touch(enemy, magic.gameObject());
        return magic;
    }
    // Pads the part after a thousands separator: 45 becomes 045, so 2045 can be written as 2,045.
    // The value must be from 0 to 999, or the count of zeros would wrap around.
    static std::string Digits3(long value) {
        std::string digits = std::to_string(value);
        return std::string(3 - digits.size(), '0') + digits;
    }
    // Compares red, green and blue within a small tolerance; alpha is left out.
    static bool Near(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
    }
};

// ---- The intake, kind by kind ----

struct IntakeCase {
    const char* name = "";
    float scale = 0.8f;  // 0.8: small; 1: full size
    bool windTreasure = false;
    // Run on the magic before the touch; it sets the fields that make the magic's kind.
    Edit magic = {};
    float hpAfter = 100.0f;   // of 100
    bool aliveAfter = false;  // right after the touch
    int goldAtOnce = 0;
    // A total that includes the gold paid at once, so 1 followed by 2 means one more gold came
    // later.
    int goldAtEnd = 0;  // after 4 s
    bool onAtEnd = false;
    // Left empty, it demands that no text is shown at all.
    std::vector<std::string> texts = {};  // shown, in order
};

// Joins the enemy fixture with the table rows, so each row runs in a fresh world.
class Intake : public EnemyHit, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(Intake, EachMagicKindEndsTheHitWhereItShould) {
    const IntakeCase& c = GetParam();
    save->findedTreasurebox[2] = c.windTreasure;
    Enemy& enemy = Standing(c.scale);
    // The level a whirlwind is measured against: in the rows below wind of level 3 lifts this
    // enemy and wind of level 2 does not.
    enemy.level = 3;
    Hit(enemy, c.magic);
    // These four checks come before any frame, so they see the contact itself and not the
    // knock-back or the capture that follows.
    EXPECT_EQ(enemy.hp, c.hpAfter);
    EXPECT_EQ(enemy.isAlive, c.aliveAfter);
    EXPECT_EQ(save->gold, c.goldAtOnce);
    EXPECT_EQ(Texts(), c.texts);
    // Long enough for captures to end and for the kill count to pay.
    Seconds(4.0f);
    EXPECT_EQ(save->gold, c.goldAtEnd);
    EXPECT_EQ(enemy.gameObject().activeSelf(), c.onAtEnd);
}

// Fields a row leaves out keep the defaults of IntakeCase: no gold, no text, dead and switched
// off. Rows for survivors therefore have to say so.
INSTANTIATE_TEST_SUITE_P(Kinds, Intake,
                         ::testing::Values(IntakeCase{.name = "Plain",
                                                      .scale = 0.8f,
                                                      .magic = [](PlayerMagic& m) { m.power = 30; },
                                                      .hpAfter = 70.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true,
                                                      .texts = {"30"}},
                                           IntakeCase{.name = "Gravity",
                                                      .scale = 0.8f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              m.isGravity = true;
                                                              // The power is set to show that a holding magic ends
                                                              // the hit before damage: health stays at 100 and no
                                                              // number appears.
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 100.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true},
                                           // Captured: one gold at once and one through the kill count.
                                           IntakeCase{.name = "BlackHole",
                                                      .scale = 0.8f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              m.isBlackhole = true;
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 100.0f,
                                                      .goldAtOnce = 1,
                                                      .goldAtEnd = 2},
                                           IntakeCase{.name = "GravityFirst",
                                                      .scale = 0.8f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              // With both kinds set, holding comes before capture,
                                                              // so the enemy lives and pays nothing.
                                                              m.isGravity = true;
                                                              m.isBlackhole = true;
                                                          },
                                                      .hpAfter = 100.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true},
                                           IntakeCase{.name = "WhirlWindLifts",
                                                      .scale = 0.8f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              m.isWhirlWind = true;
                                                              // Equal to the enemy's level, which is just enough
                                                              // to lift it.
                                                              m.whirlWindLevel = 3;
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 100.0f,
                                                      .goldAtOnce = 1,
                                                      .goldAtEnd = 2},
                                           // Too strong to lift: nothing at the lift, the hit goes on.
                                           IntakeCase{.name = "WhirlWindTooWeak",
                                                      .scale = 0.8f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              m.isWhirlWind = true;
                                                              m.whirlWindLevel = 2;
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 70.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true,
                                                      .texts = {"30"}},
                                           IntakeCase{.name = "WhirlWindResisted",
                                                      .scale = 1.0f,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              m.isWhirlWind = true;
                                                              // Far above the enemy's level, yet a full-sized
                                                              // enemy resists. The hit then goes on as an ordinary
                                                              // one and costs 30.
                                                              m.whirlWindLevel = 9;
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 70.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true,
                                                      .texts = {"Wind resist", "30"}},
                                           IntakeCase{.name = "WhirlWindWithTreasure",
                                                      .scale = 1.0f,
                                                      .windTreasure = true,
                                                      .magic =
                                                          [](PlayerMagic& m) {
                                                              // No wind level is given here; the treasure lifts
                                                              // even the full-sized enemy that resisted level 9
                                                              // above.
                                                              m.isWhirlWind = true;
                                                              m.power = 30;
                                                          },
                                                      .hpAfter = 100.0f,
                                                      .goldAtOnce = 1,
                                                      .goldAtEnd = 2},
                                           IntakeCase{.name = "NothingShownForZero",
                                                      .scale = 0.8f,
                                                      .magic = [](PlayerMagic& m) { m.power = 0; },
                                                      .hpAfter = 100.0f,
                                                      .aliveAfter = true,
                                                      .onAtEnd = true}),
                         [](const ::testing::TestParamInfo<IntakeCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyHit, WindResistIsKoreanForKoreanPlayers) {
    save->language = SaveManager::Language::Korea;
    // Full size, because a small enemy would not show the resist text.
    Enemy& enemy = Standing(1.0f);
    Hit(enemy, [](PlayerMagic& m) { m.isWhirlWind = true; });
    EXPECT_EQ(TextCount("바람저항"), 1);
    EXPECT_TRUE(Near(TextColor("바람저항"), engine::Color::green));
}

// The whirlwind stays on so the enemy has something to circle. It must rise above 10 while keeping
// its distance from the axis.
TEST_F(EnemyHit, ALiftedEnemyRisesCirclingTheWhirlwindAndTouchesNothingMore) {
    Enemy& enemy = Standing();
    PlayerMagic& wind = Hit(enemy, [](PlayerMagic& m) {
        m.isWhirlWind = true;
        m.whirlWindLevel = 5;
        m.dontdisableAfterCrash = true;
    });
    // Taken right after the touch, before the enemy has moved, and so the radius it has to keep.
    const float radius = engine::Distance(enemy.transform().position(), wind.transform().position());
    Seconds(1.5f);
    EXPECT_GT(enemy.transform().position().y, 10.0f);
    // The height is taken out, because the rising would otherwise lengthen the distance to the
    // whirlwind on the ground.
    const engine::Vector3 flat{enemy.transform().position().x, 0.0f, enemy.transform().position().z};
    EXPECT_NEAR(engine::Distance(flat, wind.transform().position()), radius, 1e-3f);
    EXPECT_NE(flat, kHere);
    // Carried off: later contacts are ignored.
    Hit(enemy, [](PlayerMagic& m) { m.power = 50; });
    EXPECT_EQ(enemy.hp, 100.0f);
    Seconds(2.0f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    // One gold for the lift and one through the kill count; the second magic adds none.
    EXPECT_EQ(save->gold, 2);
}

TEST_F(EnemyHit, ABlackHoleShrinksTheEnemyIntoItself) {
    Enemy& enemy = Standing();
    Hit(enemy, [](PlayerMagic& m) { m.isBlackhole = true; });
    EXPECT_FALSE(enemy.pathAgent->enabled());
    Seconds(0.95f);
    EXPECT_LT(enemy.transform().localScale().x, 0.1f);
    EXPECT_LT(engine::Distance(enemy.transform().position(), kMagicAt), 0.5f);
    Seconds(0.2f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
}

// The hold lasts as long as the magic is on, not for a set time. Releasing it must clear the flag
// and the remembered transform and let the enemy walk again.
TEST_F(EnemyHit, GravityHoldsTheEnemyWhileTheMagicIsOnThenLetsGo) {
    Enemy& enemy = Standing();
    PlayerMagic& hold = Hit(enemy, [](PlayerMagic& m) {
        m.isGravity = true;
        m.dontdisableAfterCrash = true;
    });
    EXPECT_TRUE(enemy.gravity);
    EXPECT_FALSE(enemy.pathAgent->enabled());
    Seconds(0.5f);
    // Drifting at 4 m/s toward the ground under the magic, 3 m away.
    EXPECT_NEAR(enemy.transform().position().z, kHere.z + 2.0f, 0.1f);
    // Now 1.5 s into the hold with the magic still on, so nothing may have let go.
    Seconds(1.0f);
    EXPECT_TRUE(enemy.gravity);
    hold.gameObject().SetActive(false);
    // The release may take a moment after the magic goes off, and has to be done within 0.55 s.
    Seconds(0.55f);
    EXPECT_FALSE(enemy.gravity);
    EXPECT_FALSE(enemy.gravityTransform);
    EXPECT_TRUE(enemy.pathAgent->enabled());
}

// ---- Hit stop ----

struct HitStopCase {
    // The time scale in force when the hit lands.
    float clock;
    bool donotHitStop;
    bool stops;
};

class HitStops : public EnemyHit, public ::testing::WithParamInterface<HitStopCase> {};

// Sets the clock, hits once and looks twice: at once for the stop, and five frames later for its
// end.
TEST_P(HitStops, OnlyAClockAboveNineTenthsStopsForAMoment) {
    const HitStopCase& c = GetParam();
    Enemy& enemy = Standing();
    engine::Time::SetTimeScale(c.clock);
    Hit(enemy, [&](PlayerMagic& m) {
        m.power = 1;
        m.donotHitStop = c.donotHitStop;
    });
    EXPECT_EQ(engine::Time::timeScale(), c.stops ? 0.0f : c.clock);
    Frames(5);  // 0.083 real seconds
    // A stop ends at the normal speed of 1, not at the speed before it: 0.95 goes to 0 and then to
    // 1. Without a stop the clock keeps its value.
    EXPECT_EQ(engine::Time::timeScale(), c.stops ? 1.0f : c.clock);
    // The rows without a stop leave their own clock behind, so it is put back.
    engine::Time::SetTimeScale(1.0f);
}

// The row at 0.9 pins the boundary as not stopping. The row at 0 shows that a hit does not restart
// a clock that already stands.
INSTANTIATE_TEST_SUITE_P(Clocks, HitStops,
                         ::testing::Values(HitStopCase{.clock = 1.0f, .donotHitStop = false, .stops = true},
                                           HitStopCase{.clock = 0.95f, .donotHitStop = false, .stops = true},
                                           HitStopCase{.clock = 0.9f, .donotHitStop = false, .stops = false},
                                           HitStopCase{.clock = 0.1f, .donotHitStop = false, .stops = false},
                                           HitStopCase{.clock = 0.0f, .donotHitStop = false, .stops = false},
                                           HitStopCase{.clock = 1.0f, .donotHitStop = true, .stops = false}));

// Closing the collider and switching the magic off are separate: the first magic loses its
// collider and stays on, the second has no flags set and is switched off by the hit.
TEST_F(EnemyHit, TheMagicsColliderClosesWhenItsRecordAsks) {
    Enemy& enemy = Standing();
    PlayerMagic& once = Hit(enemy, [](PlayerMagic& m) {
        m.disableCollider = true;
        m.dontdisableAfterCrash = true;
    });
    EXPECT_FALSE(once.col->enabled());
    EXPECT_TRUE(once.gameObject().activeSelf());
    PlayerMagic& spent = Hit(enemy, [](PlayerMagic&) {});
    EXPECT_FALSE(spent.gameObject().activeSelf());
}

// The effect takes x and z from the enemy but stands at y = 1, although the enemy is on the
// ground.
TEST_F(EnemyHit, TheHitEffectAppearsAtTheEnemyAtHeightOne) {
    Enemy& enemy = Standing();
    Hit(enemy, [](PlayerMagic& m) { m.hitEffect = "Hit"; });
    ASSERT_NE(LastActive("Hit"), nullptr);
    EXPECT_EQ(LastActive("Hit")->transform().position(), engine::Vector3(kHere.x, 1.0f, kHere.z));
}

// ---- Freezes ----

struct FreezeCase {
    const char* name;
    bool frost;
    bool freezeTreasure;
    // The expected fraction of hits that freeze.
    double share;
};

class FreezeChances : public EnemyHit, public ::testing::WithParamInterface<FreezeCase> {};

// Counts frozen enemies over many single hits and compares the fraction with the row's share.
TEST_P(FreezeChances, FrostAndTheSecondTreasureEachRollTheirOwnChance) {
    const FreezeCase& c = GetParam();
    save->findedTreasurebox[1] = c.freezeTreasure;
    // With 3000 hits the spread of the fraction is at most about 0.009, so the tolerance of 0.025
    // leaves room for chance.
    constexpr int kHits = 3000;
    int frozen = 0;
    for (int i = 0; i < kHits; ++i) {
        Enemy& enemy = Standing();
        Hit(enemy, [&](PlayerMagic& m) { m.frost = c.frost; });
        frozen += enemy.isFrost ? 1 : 0;
        // Ends this life so that the next one starts unfrozen; a freeze left over would be counted
        // twice.
        enemy.gameObject().SetActive(false);
    }
    EXPECT_NEAR(static_cast<double>(frozen) / kHits, c.share, 0.025) << c.name;
    // Two freezes on one hit show two words.
    const int words = TextCount("Freeze");
    // Each roll that succeeds writes its own word. Both succeed in 0.15 * 0.8 = 12 % of the hits,
    // so words must outnumber frozen enemies.
    if (c.frost && c.freezeTreasure) {
        EXPECT_GT(words, frozen);
    } else {
        EXPECT_EQ(words, frozen);
    }
}

// With both sources a hit fails to freeze when both rolls fail: 0.85 * 0.2 = 0.17, which leaves
// 0.83.
INSTANTIATE_TEST_SUITE_P(
    Rolls, FreezeChances,
    ::testing::Values(FreezeCase{.name = "None", .frost = false, .freezeTreasure = false, .share = 0.0},
                      FreezeCase{.name = "Treasure", .frost = false, .freezeTreasure = true, .share = 0.15},
                      FreezeCase{.name = "Frost", .frost = true, .freezeTreasure = false, .share = 0.8},
                      FreezeCase{.name = "Both", .frost = true, .freezeTreasure = true, .share = 1.0 - 0.85 * 0.2}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyHit, AFrozenEnemyStandsStillInIceForTenRealSecondsThenThaws) {
    Enemy& enemy = Standing();
    engine::Random& random = world.random();
    // A set seed makes the run of draws repeatable; the loop below still allows for draws that
    // miss.
    random.SetSeed(7);
    // Frost freezes unless its draw is 0.8 or more: hit until it holds.
    for (int i = 0; i < 20 && !enemy.isFrost; ++i)
        Hit(enemy, [](PlayerMagic& m) { m.frost = true; });
    ASSERT_TRUE(enemy.isFrost);
    EXPECT_TRUE(enemy.iceFog->activeSelf());
    // Both the path agent and its destination are off while frozen, and the thaw has to bring both
    // back.
    EXPECT_FALSE(enemy.pathAgent->enabled());
    EXPECT_FALSE(enemy.aIDestination->enabled());
    // In ice, tinted by the hit's flash.
    EXPECT_EQ(enemy.skinnedMeshRenderer->sharedMaterial()->name(), "Ice");
    EXPECT_TRUE(Near(TextColor("Freeze"), engine::Color::blue));
    // The clock stopping does not hold the thaw back.
    engine::Time::SetTimeScale(0.0f);
    // Just short of ten seconds with the game clock at 0; the next 0.2 s carries the wait past
    // ten, so the thaw cannot be counting game time.
    Seconds(9.9f);
    EXPECT_TRUE(enemy.isFrost);
    Seconds(0.2f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(enemy.isFrost);
    EXPECT_FALSE(enemy.iceFog->activeSelf());
    EXPECT_TRUE(enemy.pathAgent->enabled());
    EXPECT_TRUE(enemy.pathAgent->canMove);
    EXPECT_TRUE(enemy.aIDestination->enabled());
    EXPECT_EQ(Active("defrost"), 1);
    // The skin belongs to the enemy's type, so the thaw must take the ice and the tint off and
    // bring that colour back.
    const engine::Color skin = registry->enemyMaterials[static_cast<int>(enemy.enemyObject->enemyType)]->color();
    EXPECT_TRUE(Near(BodyColor(enemy), skin));
}

// ---- Damage ----

struct DamageCase {
    const char* name = "";
    bool projectile = false;
    bool fireWand = false;
    bool wandTreasure = false;
    int recordPower = 0;
    // The range allowed for the damage of a single hit; equal ends mean it must not vary.
    float least = 0.0f;
    float most = 0.0f;
};

class DamageRules : public EnemyHit, public ::testing::WithParamInterface<DamageCase> {};

// Repeats the hit 200 times, because the wand's extra is drawn anew and each draw has to stay
// inside the range.
TEST_P(DamageRules, PowerWithTheRecordsBonusAndTheFireWand) {
    const DamageCase& c = GetParam();
    save->power = c.recordPower;
    save->findedTreasurebox[0] = c.wandTreasure;
    for (int i = 0; i < 200; ++i) {
        // With 1000 hit points the strongest row, 50, cannot kill, so the health lost is the
        // damage dealt.
        Enemy& enemy = Standing(0.8f, 1000.0f);
        Hit(enemy, [&](PlayerMagic& m) {
            m.power = 20;
            m.isProjectile = c.projectile;
            m.fireWand = c.fireWand;
        });
        const float dealt = 1000.0f - enemy.hp;
        EXPECT_GE(dealt, c.least);
        EXPECT_LE(dealt, c.most);
        EXPECT_EQ(dealt, std::floor(dealt));
        // The number shown must be the damage taken off, so both have to come from the same draw.
        EXPECT_EQ(Texts().back(), std::to_string(static_cast<int>(dealt)));
        enemy.gameObject().SetActive(false);
    }
}

// The record's power joins projectiles, 20 + 30 = 50, and not other magic, which stays at 20. The
// wand adds 2 to 10, and needs its treasure for that.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageRules,
    ::testing::Values(
        DamageCase{.name = "Magic", .recordPower = 30, .least = 20.0f, .most = 20.0f},
        DamageCase{.name = "Projectile", .projectile = true, .recordPower = 30, .least = 50.0f, .most = 50.0f},
        DamageCase{.name = "WandWithoutTreasure", .fireWand = true, .least = 20.0f, .most = 20.0f},
        DamageCase{.name = "WandWithTreasure", .fireWand = true, .wandTreasure = true, .least = 22.0f, .most = 30.0f}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyHit, ARedFlashReturnsToTheFirstFramesColourAfterATenthOfGameTime) {
    Enemy& enemy = Standing();
    // The colour to return to is remembered in the first frame, so one has to run before it is
    // read.
    Frames(1);
    const engine::Color first = enemy.originalColor;
    EXPECT_TRUE(Near(first, registry->enemyMaterials[static_cast<int>(enemy.enemyObject->enemyType)]->color()));
    // A later life in another skin still flashes back to the colour of the first frame.
    enemy.gameObject().SetActive(false);
    // Changes the templates while the enemy is off, so the next spawn puts the same object into a
    // different skin.
    EachTemplate([](EnemyObject& type) { type.enemyType = EnemyObject::EnemyType::UndeadHeavy; });
    Enemy& again = Standing();
    ASSERT_EQ(&again, &enemy);
    Hit(again, [](PlayerMagic& m) { m.power = 1; });
    EXPECT_TRUE(Near(BodyColor(again), engine::Color::red));
    // Half a second of frames with the clock at 0 must leave the flash red; it then ends within
    // 0.15 s of running time.
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_TRUE(Near(BodyColor(again), engine::Color::red));
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.15f);
    EXPECT_TRUE(Near(BodyColor(again), first));
}

// ---- Knock-back and death ----

TEST_F(EnemyHit, AHitPushesTheEnemyBackAndPausesItForATenth) {
    Enemy& enemy = Standing();
    // Its walk after the pause would carry it on toward the mage.
    enemy.aIDestination->SetEnabled(false);
    Hit(enemy, [](PlayerMagic& m) { m.power = 1; });
    // Checked before any frame, so the pause begins with the contact itself and not with the push.
    EXPECT_FALSE(enemy.pathAgent->canMove);
    EXPECT_EQ(enemy.ani->speed, 0.0f);
    Seconds(0.3f);
    // The magic stood 3 m ahead along +z: 5 cm back along -z.
    EXPECT_NEAR(enemy.transform().position().z, kHere.z - 0.05f, 0.02f);
    EXPECT_EQ(enemy.ani->speed, 1.0f);
    EXPECT_TRUE(enemy.isAlive);
}

// Health below zero does not end the life at once: death waits for the knock-back of about a tenth
// of a second, and just then do the agents go off and the gold come.
TEST_F(EnemyHit, AKillingHitPaysOnceAfterTheKnockBackThenPopsIntoDust) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    Hit(enemy, [](PlayerMagic& m) { m.power = 30; });
    // Still alive through the wait: a second killing hit lands in full.
    EXPECT_TRUE(enemy.isAlive);
    Hit(enemy, [](PlayerMagic& m) { m.power = 30; });
    // Both hits count in full: 10 - 30 - 30 = -50.
    EXPECT_EQ(enemy.hp, -50.0f);
    Seconds(0.12f);
    EXPECT_FALSE(enemy.isAlive);
    EXPECT_FALSE(enemy.pathAgent->enabled());
    EXPECT_FALSE(enemy.rVO->enabled());
    Seconds(0.3f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(Active("Dust"), 1);
    // Leaves time for a second payment, which two deadly hits must not cause.
    Seconds(4.0f);
    EXPECT_EQ(save->gold, 1);
}

// With dieImmediately off the dead body stays at its full size of 0.8 through 2.5 s and is gone by
// 3.5 s.
TEST_F(EnemyHit, WithoutDieImmediatelyTheBodyWaitsThreeRealSeconds) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    enemy.dieImmediately = false;
    Hit(enemy, [](PlayerMagic& m) { m.power = 30; });
    Seconds(2.5f);
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    EXPECT_EQ(enemy.transform().localScale().x, 0.8f);
    Seconds(1.0f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(save->gold, 1);
}

TEST_F(EnemyHit, AFlyAwayKillKnocksTheEnemyAwayFromTheMagic) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    Hit(enemy, [](PlayerMagic& m) {
        m.power = 30;
        m.flyAway = true;
    });
    // Just past the knock-back delay, so death, its animation and the gold are all expected here
    // already.
    Seconds(0.12f);
    EXPECT_FALSE(enemy.isAlive);
    EXPECT_TRUE(enemy.ani->GetBool("Death_b"));
    // Either of the two death animations is accepted.
    const int deathType = enemy.ani->GetInteger("DeathType_int");
    EXPECT_TRUE(deathType == 1 || deathType == 2);
    EXPECT_EQ(save->gold, 1);
    Seconds(0.3f);
    // Away from the magic, which stood ahead along +z, and up.
    EXPECT_LT(enemy.transform().position().z, kHere.z - 1.0f);
    EXPECT_GT(enemy.transform().position().y, 0.5f);
    // By about 0.7 s after the hit the flight is over: the enemy is off, one dust cloud is out and
    // no further gold has come.
    Seconds(0.3f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(Active("Dust"), 1);
    EXPECT_EQ(save->gold, 1);
}

// The two rows differ in the orbit alone, so the difference of 10 hit points is the healing.
struct DrainCase {
    bool orbit;
    int level;
    float hpAfter;
};

class DrainHeal : public EnemyHit, public ::testing::WithParamInterface<DrainCase> {};

// The mage's 50 hit points become 60 at level 10 and stay 50 without the orbit.
TEST_P(DrainHeal, TheDrainOrbitHealsTheMageByItsLevel) {
    const DrainCase& c = GetParam();
    save->orbits[3] = c.orbit;
    save->orbitLevel[3] = c.level;
    save->addedHp = 0;
    // One hit point against a power of 5, so the hit kills; the healing is looked for after the
    // knock-back delay.
    Enemy& enemy = Standing(0.8f, 1.0f);
    Hit(enemy, [](PlayerMagic& m) { m.power = 5; });
    Seconds(0.2f);
    EXPECT_EQ(mage->currentHp, c.hpAfter);
}

// Level 10 heals on every draw (0..99 <= 100).
INSTANTIATE_TEST_SUITE_P(Orbits, DrainHeal,
                         ::testing::Values(DrainCase{.orbit = false, .level = 10, .hpAfter = 50.0f},
                                           DrainCase{.orbit = true, .level = 10, .hpAfter = 60.0f}));

// ---- Dagger and companions ----

TEST_F(EnemyHit, TheDaggerHitsForThePowerAndOneInFiveIsACritical) {
    // A large power lifts the damage above a thousand, where the separator in the critical's
    // number can be seen.
    save->power = 1000;
    engine::GameObject& dagger = Dagger();
    constexpr int kStabs = 2000;
    int criticals = 0;
    for (int i = 0; i < kStabs; ++i) {
        // Ten thousand hit points are more than three times the greatest critical, so no stab
        // kills.
        Enemy& enemy = Standing(0.8f, 10000.0f);
        Touch(enemy, dagger);
        const float dealt = 10000.0f - enemy.hp;
        const std::string shown = Texts().back();
        // Matches at position 0 alone, so the text has to begin with the critical's heading.
        if (shown.rfind("Critical!!\n", 0) == 0) {
            ++criticals;
            // Two to three times the plain damage of 1015.
            EXPECT_GE(dealt, 2030.0f);
            EXPECT_LE(dealt, 3045.0f);
            // The critical's number is grouped.
            const long whole = std::lround(dealt);
            // For a critical of 2045 the quotient is 2 and the rest 45, which gives 2,045.
            EXPECT_EQ(shown, "Critical!!\n" + std::to_string(whole / 1000) + "," + Digits3(whole % 1000));
            EXPECT_TRUE(Near(TextColor(shown), engine::Color::red));
        } else {
            // The plain one is a whole number without separators.
            EXPECT_EQ(dealt, 1015.0f);
            EXPECT_EQ(shown, "1015");
        }
        enemy.gameObject().SetActive(false);
        engine::Time::SetTimeScale(1.0f);  // a critical's hit stop
    }
    // Over 2000 stabs the spread of the fraction is about 0.009, well inside the tolerance.
    EXPECT_NEAR(criticals / static_cast<double>(kStabs), 0.2, 0.025);
}

// A dagger kills within the contact, without the delay of a magic kill, and the second touch finds
// the enemy dead and pays nothing.
TEST_F(EnemyHit, ADaggerKillIsAtOnceAndPaysOnce) {
    engine::GameObject& dagger = Dagger();
    Enemy& enemy = Standing(0.8f, 5.0f);
    Touch(enemy, dagger);
    EXPECT_FALSE(enemy.isAlive);
    EXPECT_FALSE(enemy.pathAgent->enabled());
    Touch(enemy, dagger);
    // The stab may have been a critical and stopped the clock; the pop below should run at normal
    // speed.
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(save->gold, 1);
}

// The first companion takes 25 and the second 12: 40 becomes 15, then 3, and the next 12 kills at
// once. No number is shown for any of the blows.
TEST_F(EnemyHit, CompanionsHitForTheirPowerWithoutANumber) {
    Enemy& enemy = Standing(0.8f, 40.0f);
    Touch(enemy, Blow(0));
    EXPECT_EQ(enemy.hp, 15.0f);
    EXPECT_EQ(Active("projectileFlash"), 1);
    EXPECT_TRUE(Texts().empty());
    Touch(enemy, Blow(1));
    EXPECT_EQ(enemy.hp, 3.0f);
    EXPECT_TRUE(enemy.isAlive);
    Touch(enemy, Blow(1));
    EXPECT_FALSE(enemy.isAlive);
    Seconds(0.5f);
    EXPECT_EQ(save->gold, 1);
}

// ---- Lives ----

TEST_F(EnemyHit, AnEnemyReusedAfterItsDeathStartsClean) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    // Combines a deadly hit, a throw and a frost, so the life that follows has a lot of state to
    // clear.
    Hit(enemy, [](PlayerMagic& m) {
        m.power = 30;
        m.flyAway = true;
        m.frost = true;
    });
    Seconds(1.0f);
    ASSERT_FALSE(enemy.gameObject().activeSelf());
    Enemy& again = Spawn(kHere);
    ASSERT_EQ(&again, &enemy);
    EXPECT_TRUE(again.isAlive);
    EXPECT_FALSE(again.isFrost);
    EXPECT_FALSE(again.gravity);
    EXPECT_FALSE(again.inWhirlWind);
    EXPECT_FALSE(again.iceFog->activeSelf());
    EXPECT_FALSE(again.ani->GetBool("Death_b"));
    EXPECT_EQ(again.ani->speed, 1.0f);
    EXPECT_TRUE(again.pathAgent->enabled());
    EXPECT_EQ(again.transform().position(), kHere);
    const float scale = again.transform().localScale().x;
    // The set-up draws its own size again: 0.8, 1, or something from 1.2 to 1.5.
    EXPECT_TRUE(scale == 0.8f || scale == 1.0f || (scale >= 1.2f && scale <= 1.5f));
    EXPECT_GE(again.hp, static_cast<float>(again.enemyObject->hp));
    // The body must be fully opaque again.
    EXPECT_EQ(again.skinnedMeshRenderer->sharedMaterial()->color().a, 1.0f);
}

// The first freeze is at 0 s and the second at 5 s. At 11 s the old timer has passed its ten
// seconds and must not have thawed the enemy; at 15.5 s the new one must have.
TEST_F(EnemyHit, AnOldLifesThawDoesNotThawTheNextLife) {
    Enemy& enemy = Standing();
    world.random().SetSeed(3);
    for (int i = 0; i < 20 && !enemy.isFrost; ++i)
        Hit(enemy, [](PlayerMagic& m) { m.frost = true; });
    ASSERT_TRUE(enemy.isFrost);
    Seconds(1.0f);
    enemy.gameObject().SetActive(false);
    Enemy& again = Standing();
    ASSERT_EQ(&again, &enemy);
    Seconds(4.0f);
    for (int i = 0; i < 20 && !again.isFrost; ++i)
        Hit(again, [](PlayerMagic& m) { m.frost = true; });
    ASSERT_TRUE(again.isFrost);
    Seconds(6.0f);  // the first life's timer has fired by now
    EXPECT_TRUE(again.isFrost);
    // A thaw leaves an effect behind, so a count of zero shows that the old timer did not act even
    // for a moment.
    EXPECT_EQ(Active("defrost"), 0);
    Seconds(4.5f);
    EXPECT_FALSE(again.isFrost);
}

// Releasing a hold turns the path agent back on. If the first life's check did that to the second,
// the enemy would start walking while the black hole pulls it in.
TEST_F(EnemyHit, AnOldLifesGravityCheckLeavesACapturedNextLifeAlone) {
    Enemy& enemy = Standing();
    PlayerMagic& hold = Hit(enemy, [](PlayerMagic& m) {
        m.isGravity = true;
        m.dontdisableAfterCrash = true;
    });
    enemy.gameObject().SetActive(false);
    // With the holding magic off, the old check would find its reason to let go.
    hold.gameObject().SetActive(false);
    Enemy& again = Standing();
    ASSERT_EQ(&again, &enemy);
    Hit(again, [](PlayerMagic& m) {
        m.isBlackhole = true;
        m.dontdisableAfterCrash = true;
    });
    // Past the 0.55 s a release may take, and still inside the capture, which lasts about a
    // second.
    Seconds(0.6f);
    EXPECT_FALSE(again.pathAgent->enabled());
    EXPECT_FALSE(again.isAlive);
}

// The first life dies at about 0.1 s and its body would go about three seconds later. The next
// life starts at 0.5 s and is watched until 4 s, so the old pop falls inside it.
TEST_F(EnemyHit, AnOldLifesDeathPopLeavesTheNextLifeStanding) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    enemy.dieImmediately = false;
    Hit(enemy, [](PlayerMagic& m) { m.power = 30; });
    Seconds(0.5f);
    ASSERT_FALSE(enemy.isAlive);
    // The run's clear takes it back before its pop.
    enemy.gameObject().SetActive(false);
    Enemy& again = Standing();
    ASSERT_EQ(&again, &enemy);
    const engine::Vector3 size = again.transform().localScale();
    Seconds(3.5f);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(again.transform().localScale(), size);
    // The first life's kill still pays, though its body was taken away early.
    EXPECT_EQ(save->gold, 1);
}

// A finished capture pays two gold, one at the touch and one through the kill count. Cut off at
// 0.5 s, it keeps the first and never earns the second.
TEST_F(EnemyHit, ACaptureCutShortBySwitchingOffPaysNoKill) {
    Enemy& enemy = Standing();
    Hit(enemy, [](PlayerMagic& m) { m.isBlackhole = true; });
    Seconds(0.5f);
    enemy.gameObject().SetActive(false);
    Enemy& again = Standing();
    Seconds(1.0f);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(again.transform().position(), kHere);
    EXPECT_EQ(save->gold, 1);
}

// The throw comes after the knock-back delay, when the magic it should lead away from no longer
// exists. The enemy must still die, leave and pay once.
TEST_F(EnemyHit, AMagicGoneBeforeTheKnockBackStillLetsTheEnemyDie) {
    Enemy& enemy = Standing(0.8f, 10.0f);
    PlayerMagic& magic = Hit(enemy, [](PlayerMagic& m) {
        m.power = 30;
        m.flyAway = true;
        m.dontdisableAfterCrash = true;
    });
    // Destroyed before a frame has run, so the delayed part of the hit cannot find it.
    world.Destroy(magic.gameObject());
    registry->knight = nullptr;
    Frames(1);
    Seconds(1.0f);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_EQ(save->gold, 1);
    // A companion record that is gone takes nothing.
    Enemy& again = Standing(0.8f, 10.0f);
    // The same blow takes 25 while the knight's record exists; with it set to null the enemy keeps
    // its 10.
    Touch(again, Blow(0));
    EXPECT_EQ(again.hp, 10.0f);
}

}  // namespace
}  // namespace enemytest
