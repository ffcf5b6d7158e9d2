/*
 * Drives enemies through freezes, gravity holds, deaths and pooled respawns that overlap, and
 * checks that nothing from one state leaks into the next. The fixture's helpers build on each
 * other: a cast is edited, touched against the enemy and handed back, so a test can later switch
 * that cast off to release a hold. Tests then advance game time in steps chosen to fall before or
 * after a thaw, a release or a body's removal. The last tests push stored numbers to INT_MAX to
 * check that damage and healing do not wrap.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "EnemyWorld.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace enemytest {
namespace {

using Edit = std::function<void(PlayerMagic&)>;

// Within the 20 m at which the test templates engage the mage, who stands at the origin.
const engine::Vector3 kNear{0.0f, 0.0f, 10.0f};

// Freezes, holds, deaths and new lives meeting one another.
class EnemyLives : public EnemyWorld {
protected:
    PlayerMagic& Hit(Enemy& enemy, const engine::Vector3& at, const Edit& edit) {
        PlayerMagic& magic = Magic(at, edit);
        Touch(enemy, magic.gameObject());
        return magic;
    }
    // Frost freezes unless its draw is 0.8 or more: hit until it holds.
    void Freeze(Enemy& enemy) {
        // A single cast can fail its draw, hence up to 20 tries. Each one is placed 1 m from where
        // the enemy stands now, and an enemy that is already frozen takes no hit at all.
        for (int i = 0; i < 20 && !enemy.isFrost; ++i)
            Hit(enemy, enemy.transform().position() + engine::Vector3(0.0f, 0.0f, 1.0f),
                [](PlayerMagic& m) { m.frost = true; });
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(enemy.isFrost);
    }
    // A gravity cast that stays on after its hit, `ahead` metres further along z.
    PlayerMagic& Hold(Enemy& enemy, float ahead = 3.0f) {
        PlayerMagic& hold =
            Hit(enemy, enemy.transform().position() + engine::Vector3(0.0f, 0.0f, ahead), [](PlayerMagic& m) {
                m.isGravity = true;
                m.dontdisableAfterCrash = true;
            });
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns
        // void and this one returns the cast.
        EXPECT_TRUE(enemy.gravity);
        return hold;
    }
    // One hit point is left so that a single dagger touch kills, whatever its damage draw.
    void DaggerKill(Enemy& enemy) {
        enemy.hp = 1.0f;
        Touch(enemy, Dagger());
        engine::Time::SetTimeScale(1.0f);  // a critical's hit stop
        ASSERT_FALSE(enemy.isAlive);
    }
    float ToMage(const Enemy& enemy) const {
        return engine::Distance(enemy.transform().position(), mage->transform().position());
    }
};

// ---- A new life ----

TEST_F(EnemyLives, OneFrozenWhenItsLifeEndedChasesTheMageInItsNextLife) {
    Enemy& enemy = Spawn(kNear);
    Freeze(enemy);
    enemy.gameObject().SetActive(false);
    Enemy& again = Spawn(kNear);
    // The pool must hand out the very same object, or the test would say nothing about state left
    // over from the frozen life.
    ASSERT_EQ(&again, &enemy);
    EXPECT_TRUE(again.aIDestination->enabled());
    // The mage has moved on: only a live destination setter brings the enemy to its new place.
    mage->transform().SetPosition({8.0f, 0.0f, 10.0f});
    Seconds(4.0f);
    // The new life starts 8 m from the mage's new place, so getting under 3 m takes at least 5 m
    // of real chasing.
    EXPECT_LT(ToMage(again), 3.0f);
}

// ---- The blow ----

TEST_F(EnemyLives, NoBlowStaysOpenPastAFreezeADeathOrTheEndOfALife) {
    // Set before any spawn. The enemy then does not engage the mage 10 m away, so the blow opens
    // only through the events sent below.
    EachTemplate([](EnemyObject& type) { type.recognizeDistance = 0.0f; });
    const struct {
        const char* name;
        std::function<Enemy&(Enemy&)> cut;  // cuts the swing short; the enemy that is left
        bool strikesAfter;                  // the clip's next swing opens the blow again
    } cuts[] = {
        {.name = "freeze",
         .cut = [this](Enemy& e) -> Enemy& {
             Freeze(e);
             return e;
         },
         .strikesAfter = false},
        {.name = "dagger kill",
         .cut = [this](Enemy& e) -> Enemy& {
             DaggerKill(e);
             return e;
         },
         .strikesAfter = false},
        {.name = "magic kill",
         .cut = [this](Enemy& e) -> Enemy& {
             e.hp = 1.0f;
             Hit(e, kNear + engine::Vector3(0.0f, 0.0f, 1.0f), [](PlayerMagic& m) { m.power = 30; });
             // Unlike the dagger kill, which is checked on contact, this kill gets a moment of
             // game time to take effect.
             Seconds(0.12f);
             return e;
         },
         .strikesAfter = false},
        {.name = "black hole",
         .cut = [this](Enemy& e) -> Enemy& {
             Hit(e, kNear, [](PlayerMagic& m) { m.isBlackhole = true; });
             return e;
         },
         .strikesAfter = false},
        {.name = "new life",
         .cut = [this](Enemy& e) -> Enemy& {
             e.gameObject().SetActive(false);
             return Spawn(kNear);
         },
         .strikesAfter = true},
    };
    for (const auto& c : cuts) {
        Enemy& enemy = Spawn(kNear);
        enemy.dieImmediately = false;
        enemy.AnimationEvent("OneHand");
        // Proves the blow was open before the cut; otherwise the closed check below would pass for
        // nothing.
        ASSERT_TRUE(enemy.attackCol->enabled()) << c.name;
        Enemy& left = c.cut(enemy);
        EXPECT_FALSE(left.attackCol->enabled()) << c.name;
        // Replays the clip's event after the cut: a frozen or dead enemy must ignore it, while a
        // new life must respond.
        left.AnimationEvent("OneHand");
        EXPECT_EQ(left.attackCol->enabled(), c.strikesAfter) << c.name;
        left.gameObject().SetActive(false);
    }
}

// ---- Freezes and holds ----

TEST_F(EnemyLives, AFrozenEnemyLetGoByAGravityHoldStaysPutUntilItThaws) {
    Enemy& enemy = Spawn(kNear);
    Frames(30);  // chasing: its agent has the mage as its destination
    Freeze(enemy);
    PlayerMagic& hold = Hold(enemy);
    Seconds(0.3f);
    hold.gameObject().SetActive(false);
    Seconds(0.5f);
    ASSERT_FALSE(enemy.gravity);
    // Taken after the hold has let go, so the pull itself does not count as movement.
    const engine::Vector3 still = enemy.transform().position();
    // About 5.8 s into the freeze here, still frozen; the next 5 s bring it to about 10.8 s, past
    // the thaw.
    Seconds(5.0f);
    EXPECT_TRUE(enemy.isFrost);
    EXPECT_EQ(enemy.transform().position(), still);
    EXPECT_FALSE(enemy.pathAgent->enabled());
    Seconds(5.0f);
    ASSERT_FALSE(enemy.isFrost);
    const float away = ToMage(enemy);
    Seconds(1.0f);
    // One second of chasing must close more than 1 m, which shows the agent is walking again and
    // not merely enabled.
    EXPECT_LT(ToMage(enemy), away - 1.0f);
}

TEST_F(EnemyLives, ADeadBodyNeverWalks) {
    const struct {
        const char* name;
        std::function<void(Enemy&)> killAndFree;  // kills the enemy, then lets the freeze or the hold go
    } cases[] = {
        {.name = "after a gravity release",
         .killAndFree =
             [this](Enemy& e) {
                 // The order matters: the enemy dies while held, so the release happens to a
                 // corpse and must not switch its agent back on.
                 PlayerMagic& hold = Hold(e);
                 DaggerKill(e);
                 hold.gameObject().SetActive(false);
                 Seconds(0.6f);
                 ASSERT_FALSE(e.gravity);
             }},
        {.name = "after a thaw",
         .killAndFree =
             [this](Enemy& e) {
                 Freeze(e);
                 // The kill comes at 8 s, late in the freeze, so the thaw at about 10 s falls
                 // within the 3 s the body still lies there.
                 Seconds(8.0f);
                 DaggerKill(e);
                 Seconds(2.2f);
                 ASSERT_FALSE(e.isFrost);
             }},
    };
    for (const auto& c : cases) {
        Enemy& enemy = Spawn(kNear);
        enemy.dieImmediately = false;  // the body lies 3 s before its pop
        Frames(30);
        c.killAndFree(enemy);
        ASSERT_TRUE(enemy.gameObject().activeSelf()) << c.name;
        const engine::Vector3 fallen = enemy.transform().position();
        EXPECT_FALSE(enemy.pathAgent->enabled()) << c.name;
        Seconds(0.5f);
        EXPECT_EQ(enemy.transform().position(), fallen) << c.name;
        // Counted from the death, 4.1 s have passed in the release case and 5.7 s in the thaw
        // case, both beyond the 3 s.
        Seconds(3.0f);
        EXPECT_FALSE(enemy.gameObject().activeSelf()) << c.name;
    }
}

TEST_F(EnemyLives, AHoldEndsWithItsCastWhenThePoolHandsTheMagicOutElsewhere) {
    EachTemplate([](EnemyObject& type) { type.recognizeDistance = 0.0f; });
    Enemy& enemy = Spawn(kNear);
    PlayerMagic& hold = Hold(enemy, 1.0f);
    Seconds(0.3f);
    // Taken back by its pool and cast again, far to the side, before the hold's next check.
    hold.gameObject().SetActive(false);
    hold.transform().SetPosition({30.0f, 0.0f, kNear.z});
    // The object is active again, so a check of its active state alone would take the old hold as
    // still running.
    hold.gameObject().SetActive(true);
    const engine::Vector3 before = enemy.transform().position();
    Seconds(1.0f);
    EXPECT_FALSE(enemy.gravity);
    EXPECT_FALSE(enemy.gravityTransform);
    EXPECT_TRUE(enemy.pathAgent->enabled());
    // The recast magic is 30 m away along x, so any lingering pull would show on that axis.
    EXPECT_NEAR(enemy.transform().position().x, before.x, 0.05f);
}

// ---- Strays ----

TEST_F(EnemyLives, AStrayLeftBeyondTheSensorWhileFrozenOrHeldGoesBackToThePool) {
    const struct {
        const char* name;
        std::function<void(Enemy&)> catchIt;
        std::function<void(Enemy&)> free;
    } cases[] = {
        {.name = "frozen", .catchIt = [this](Enemy& e) { Freeze(e); }, .free = [this](Enemy&) { Seconds(10.0f); }},
        {.name = "held",
         .catchIt = [this](Enemy& e) { Hold(e, 1.0f); },
         .free =
             [this](Enemy& e) {
                 // The enemy's own link to the holding cast is used to end it, so it must still be
                 // set at this point.
                 e.gravityTransform->gameObject().SetActive(false);
                 Seconds(0.6f);
             }},
    };
    for (const auto& c : cases) {
        Enemy& enemy = Spawn(kNear);
        Frames(1);
        c.catchIt(enemy);
        // The mage rides off 110 m: past the lost-enemy distance and the 90 m the sensor reaches.
        mage->transform().SetPosition({0.0f, 0.0f, -100.0f});
        Seconds(1.0f);
        // Being out of range is not enough while the enemy is caught; it goes back only after it
        // is freed.
        EXPECT_TRUE(enemy.gameObject().activeSelf()) << c.name;
        c.free(enemy);
        Frames(2);
        EXPECT_FALSE(enemy.gameObject().activeSelf()) << c.name;
        // Back to the origin, so the next case again spawns its enemy 10 m from the mage.
        mage->transform().SetPosition(engine::Vector3(0.0f));
    }
    // Going back to the pool is not a kill and pays no gold, in either case.
    EXPECT_EQ(save->gold, 0);
}

// ---- Sums with the stored power ----

TEST_F(EnemyLives, AHugeStoredPowerStillHurts) {
    EachTemplate([](EnemyObject& type) { type.recognizeDistance = 0.0f; });
    save->findedTreasurebox[0] = true;
    const struct {
        const char* name;
        // Goes into the save's power before the hits. In the third case INT_MAX - 5 plus 20 would
        // pass the int limit by 15.
        int recordPower;
        Edit magic;  // none: the dagger
    } cases[] = {
        {.name = "projectile",
         .recordPower = INT_MAX,
         .magic =
             [](PlayerMagic& m) {
                 m.power = 20;
                 m.isProjectile = true;
             }},
        {.name = "fire wand",
         .recordPower = 0,
         .magic =
             [](PlayerMagic& m) {
                 m.power = INT_MAX;
                 m.fireWand = true;
             }},
        {.name = "fire wand projectile",
         .recordPower = INT_MAX - 5,
         .magic =
             [](PlayerMagic& m) {
                 m.power = 20;
                 m.isProjectile = true;
                 m.fireWand = true;
             }},
        {.name = "dagger", .recordPower = INT_MAX, .magic = {}},
    };
    for (const auto& c : cases) {
        save->power = c.recordPower;
        // Hits involve random draws, such as the dagger's critical, so each case is repeated on a
        // fresh life.
        for (int i = 0; i < 20; ++i) {
            Enemy& enemy = Spawn(kNear);
            enemy.hp = 1.0e10f;
            if (c.magic) {
                Hit(enemy, kNear + engine::Vector3(0.0f, 0.0f, 1.0f), c.magic);
                const std::vector<std::string> texts = Texts();
                ASSERT_FALSE(texts.empty()) << c.name;
                // The shown number must stop at INT_MAX instead of wrapping to a negative one.
                EXPECT_EQ(texts.back(), "2147483647") << c.name;
            } else {
                Touch(enemy, Dagger());
                engine::Time::SetTimeScale(1.0f);
            }
            // A wrapped, negative damage would fail here. The bound sits a little under INT_MAX
            // because a float near 1e10 moves in steps of 1024.
            EXPECT_GE(1.0e10f - enemy.hp, 2.1e9f) << c.name;
            enemy.gameObject().SetActive(false);
        }
    }
}

TEST_F(EnemyLives, AHugeDrainOrbitLevelStillHeals) {
    save->orbits[3] = true;
    save->orbitLevel[3] = INT_MAX;
    save->addedHp = 0;
    Enemy& enemy = Spawn(kNear);
    DaggerKill(enemy);
    // Exactly 100: a heal that wrapped negative would leave less, and one without a cap would
    // leave more.
    EXPECT_EQ(mage->currentHp, 100.0f);
}

}  // namespace
}  // namespace enemytest
