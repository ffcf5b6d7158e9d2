/*
 * Takes four kinds of creature through spawning, hits, freezes, captures and deaths, and checks
 * health, pay and timers on the way. Life starts a fresh life from the pool or by switching a
 * placed creature off and on; Hit and Touch hand a collider straight to the creature, and Event
 * hands it an animation event. Several tests end one life early, start the next on the same object
 * and wait past the old life's timers, which must not reach the new one. Others cover the chasers'
 * claw, the dragon's breath and climb, and the bat's drift and spawning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EnemyWorld.hpp"
#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/Material.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/CommonBee.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/enemies/OneEyedBat.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "scene/CreatureScene.hpp"

namespace enemytest {
namespace {

using Edit = std::function<void(PlayerMagic&)>;

// Bee and Wolf come from the pool and are chasing creatures; Dragon and Bat are single objects
// placed in the scene.
enum class Kind { Bee, Wolf, Dragon, Bat };

// One row per kind, so a loop over the table puts the same rule to each of them and SCOPED_TRACE
// names the one that failed.
struct KindCase {
    const char* name;
    Kind kind;
    // Left false by the bat's row, which keeps the bat out of the capture tests.
    bool captured = false;  // a black hole takes it
    // Holds whatever height was asked for: a dragon requested at y = 7 starts at 30, a bee at 0.5.
    float height;   // where each set-up puts it
};

const KindCase kKinds[] = {
    {.name = "bee", .kind = Kind::Bee, .captured = true, .height = 0.5f},
    {.name = "wolf", .kind = Kind::Wolf, .captured = true, .height = 0.0f},
    {.name = "dragon", .kind = Kind::Dragon, .captured = true, .height = 30.0f},
    {.name = "bat", .kind = Kind::Bat, .height = 0.0f},
};

// Near the mage, who stands at the origin, inside the bee's and the wolf's 30 m.
const engine::Vector3 kNear{0.0f, 0.0f, 8.0f};

// The enemy world with the scene's creatures: the pooled bee and wolf, the placed dragon and bat.
class Creatures : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        engine::AssetRegistry& assets = world.System<engine::AssetRegistry>();
        // The materials are in the registry before the creatures are built in the load below.
        registry->commonBeeMaterial = assets.CreateMaterial("CommonBee");
        registry->dragon = assets.CreateMaterial("Dragon");
        world.BeginLoad();
        scene::CoreObjects core;
        scene::BuildPlacedCreatures(world, core);
        world.EndLoad();
        dragon = world.FindObjectOfType<CommonDragon>(true);
        bat = world.FindObjectOfType<OneEyedBat>(true);
        ASSERT_NE(dragon, nullptr);
        ASSERT_NE(bat, nullptr);
        Frames(1);
    }

    // A new life of the kind at `at`: from the pool, or the scene object switched off and on again.
    Creature& Life(Kind kind, const engine::Vector3& at = kNear) {
        // The pool is asked by tag and sets the member at the position itself. Tests that need the
        // same object twice compare the addresses, since the pool could hand out another member.
        if (kind == Kind::Bee || kind == Kind::Wolf) {
            engine::GameObject* member = pool->GetSpawnFromPool(kind == Kind::Bee ? "Bee" : "CommonWolf", at);
            EXPECT_NE(member, nullptr);
            return *member->GetComponent<Creature>();
        }
        // The cast gives both branches the common type Creature; the two classes have none
        // otherwise that the conditional could choose.
        Creature& placed = kind == Kind::Dragon ? static_cast<Creature&>(*dragon) : *bat;
        // Switched off, moved and switched on in this order, so the new life begins at the new
        // place.
        placed.gameObject().SetActive(false);
        placed.transform().SetPosition(at);
        placed.gameObject().SetActive(true);
        return placed;
    }

    // The magic appears 2 m from the creature along +z and its collider is passed on directly, so
    // the hit does not depend on the physics finding an overlap.
    void Hit(Creature& creature, const Edit& edit) {
        PlayerMagic& magic = Magic(creature.transform().position() + engine::Vector3(0.0f, 0.0f, 2.0f), edit);
        Touch(creature, magic.gameObject());
    }
    void Touch(Creature& creature, engine::GameObject& hitter) {
        creature.OnTriggerEnter(*hitter.GetComponent<engine::Collider>());
    }
    // One hit point against a power of 5 makes the hit deadly for each kind, whatever health its
    // set-up gave.
    void MagicKill(Creature& creature) {
        creature.hp = 1.0f;
        Hit(creature, [](PlayerMagic& m) { m.power = 5; });
        ASSERT_FALSE(creature.isAlive);
    }
    // A frost hit need not freeze, so it is repeated up to 20 times until the animator stands
    // still. Health is refilled before each hit so that the damage cannot kill first, which leaves
    // it near 1000 for the caller.
    void Freeze(Creature& creature) {
        for (int i = 0; i < 20 && creature.ani->speed > 0.0f; ++i) {
            creature.hp = 1000.0f;
            Hit(creature, [](PlayerMagic& m) { m.frost = true; });
        }
        ASSERT_EQ(creature.ani->speed, 0.0f);
    }
    // Calls the handler by event name, so a test can strike at a chosen moment without waiting for
    // the animation.
    void Event(Creature& creature, const char* name) {
        engine::AnimationEvent event;
        event.functionName = name;
        creature.OnAnimationEvent(event);
    }

    CommonDragon* dragon = nullptr;
    OneEyedBat* bat = nullptr;
};

// ---- Every life starts clean, and no timer of an earlier life reaches it ----

TEST_F(Creatures, EachSetUpGivesFullHealthTheKindsHeightAndNoFrost) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        // The requested y of 7 is no kind's own height, so the height check below cannot pass by
        // accident.
        Creature& first = Life(c.kind, {5.0f, 7.0f, 8.0f});
        Freeze(first);
        // Set after the freeze, because Freeze refills the health.
        first.hp = 3.0f;
        first.gameObject().SetActive(false);  // back to the pool still frozen
        Creature& again = Life(c.kind, {5.0f, 7.0f, 8.0f});
        // Without the same object the checks below would look at a creature that was never frozen
        // or hurt.
        ASSERT_EQ(&again, &first);
        EXPECT_TRUE(again.isAlive);
        EXPECT_GT(again.hp, 3.0f);
        EXPECT_FLOAT_EQ(again.transform().position().y, c.height);
        EXPECT_EQ(again.ani->speed, 1.0f);
        EXPECT_FALSE(again.gravity);
    }
}

TEST_F(Creatures, AStalePopLeavesTheNextLifeAlive) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        Creature& first = Life(c.kind);
        MagicKill(first);
        // Stops short of the dragon's ending at 1 s, so each kind is switched off with its death
        // still running.
        Seconds(0.5f);
        first.gameObject().SetActive(false);  // a clear or the cut-off before the pop
        Creature& again = Life(c.kind);
        ASSERT_EQ(&again, &first);
        Seconds(4.0f);  // past the old pop (and the dragon's 1 s ending)
        EXPECT_TRUE(again.gameObject().activeSelf());
        EXPECT_TRUE(again.isAlive);
    }
}

// The first freeze is at 0 s and would thaw at 10 s. The second is at 4 s and must hold at 11 s,
// past the old thaw, and be over by 15 s, past its own at 14 s.
TEST_F(Creatures, AStaleThawLeavesTheNextLifesFreezeItsFullTenSeconds) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        Creature& first = Life(c.kind);
        Freeze(first);
        Seconds(4.0f);
        first.gameObject().SetActive(false);
        Creature& again = Life(c.kind);
        ASSERT_EQ(&again, &first);
        Freeze(again);
        Seconds(7.0f);  // the old thaw falls in here
        EXPECT_EQ(again.ani->speed, 0.0f);
        Seconds(4.0f);
        EXPECT_EQ(again.ani->speed, 1.0f);
    }
}

// The capture is cut off after 0.5 s. Its remaining steps must neither pay nor switch off the
// creature that has started anew.
TEST_F(Creatures, AStaleCaptureNeitherCountsNorSwitchesTheNextLifeOff) {
    for (const KindCase& c : kKinds) {
        if (!c.captured) continue;
        SCOPED_TRACE(c.name);
        Creature& first = Life(c.kind);
        Hit(first, [](PlayerMagic& m) { m.isBlackhole = true; });
        ASSERT_FALSE(first.isAlive);
        Seconds(0.5f);
        // Read after the capture has begun, so the check covers what the unfinished capture might
        // still pay.
        const int gold = save->gold;
        first.gameObject().SetActive(false);
        Creature& again = Life(c.kind);
        ASSERT_EQ(&again, &first);
        Seconds(2.0f);
        EXPECT_TRUE(again.gameObject().activeSelf());
        EXPECT_EQ(save->gold, gold);
    }
}

// The kill's one gold comes through the kill count, none at once.
TEST_F(Creatures, ACaptureOrALiftPaysOneKillAndEndsTheLife) {
    // Both ways of being carried off are run on each captured kind and have to pay alike.
    const Edit takes[] = {[](PlayerMagic& m) { m.isBlackhole = true; }, [](PlayerMagic& m) { m.isWhirlWind = true; }};
    for (const KindCase& c : kKinds) {
        if (!c.captured) continue;
        for (const Edit& take : takes) {
            SCOPED_TRACE(c.name);
            Creature& creature = Life(c.kind);
            const int gold = save->gold;
            Hit(creature, take);
            EXPECT_EQ(save->gold, gold);
            // Long enough for the creature to be gone and for the kill count to have paid its one
            // gold.
            Seconds(3.5f);
            EXPECT_FALSE(creature.gameObject().activeSelf());
            EXPECT_EQ(save->gold, gold + 1);
        }
    }
}

// ---- Kills and what they pay ----

TEST_F(Creatures, MagicKillsPayOnceExceptTheBatsAndEachDeathIsCounted) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        Creature& creature = Life(c.kind);
        const int gold = save->gold;
        // The count is compared with its value before the kill, as the same object can have died
        // in an earlier life.
        const int deaths = creature.deaths();
        MagicKill(creature);
        Hit(creature, [](PlayerMagic& m) { m.power = 5; });  // a dead one takes no more
        // The bat pays nothing for a magic kill, the other three pay one gold; the extra hit on
        // the dead creature adds neither gold nor a death.
        EXPECT_EQ(save->gold, gold + (c.kind == Kind::Bat ? 0 : 1));
        EXPECT_EQ(creature.deaths(), deaths + 1);
        Seconds(4.0f);
        EXPECT_FALSE(creature.gameObject().activeSelf());
    }
}

// Being knocked away ends the wolf without its health running out, and this way out pays no gold.
TEST_F(Creatures, AWolfKnockedAwayAtFullHealthIsGoneWithoutReward) {
    Creature& wolf = Life(Kind::Wolf);
    const int gold = save->gold;
    Hit(wolf, [](PlayerMagic& m) { m.flyAway = true; });
    EXPECT_FALSE(wolf.isAlive);
    Seconds(1.0f);
    EXPECT_FALSE(wolf.gameObject().activeSelf());
    EXPECT_EQ(save->gold, gold);
}

// At 5 hit points the bat outlives a companion's blow and a dagger. A magic of power 0 then kills
// it and still shows its number.
TEST_F(Creatures, TheBatSurvivesACompanionAndTheNextMagicKillsItEvenForNothing) {
    Creature& creature = Life(Kind::Bat);
    creature.hp = 5.0f;
    Touch(creature, Blow(0));
    EXPECT_TRUE(creature.isAlive);
    Touch(creature, Dagger());  // passes through
    EXPECT_TRUE(creature.isAlive);
    Hit(creature, [](PlayerMagic& m) { m.power = 0; });
    EXPECT_FALSE(creature.isAlive);
    EXPECT_EQ(TextCount("0"), 1);
}

// The extra 10 power comes within 5 s of the kill, although the dragon is already off at 2 s, so
// the wait has to outlast the object. A changed reset count in between must cancel it.
TEST_F(Creatures, TheDragonSlayerPowerJoinsOnlyTheRunTheDragonFellIn) {
    struct Case {
        const char* name;
        bool resetBetween;
        int gain;
    };
    const Case cases[] = {{.name = "same run", .resetBetween = false, .gain = 10},
                          {.name = "reset before the power", .resetBetween = true, .gain = 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creature& creature = Life(Kind::Dragon);
        const int power = save->power;
        MagicKill(creature);
        Seconds(2.0f);
        EXPECT_FALSE(creature.gameObject().activeSelf());  // popped at 1 s
        // Raising the count marks a new run; nothing else of the run is changed here.
        if (c.resetBetween) ++save->runResets;
        Seconds(3.0f);
        EXPECT_EQ(save->power, power + c.gain);
    }
}

// ---- No corpse or frozen body strikes ----

TEST_F(Creatures, ADeadOrFrozenBeeNeverOpensItsClawAndNoLifeStartsWithItOpen) {
    // Both pooled kinds are chasers, which makes the cast below valid.
    for (Kind kind : {Kind::Bee, Kind::Wolf}) {
        auto& chaser = static_cast<ChasingCreature&>(Life(kind));
        Event(chaser, "Attack");
        ASSERT_TRUE(chaser.enemyAttack->gameObject().activeSelf());
        Freeze(chaser);
        EXPECT_FALSE(chaser.enemyAttack->gameObject().activeSelf());
        // The frozen chaser gets a whole strike and the start of another. It is then killed while
        // frozen, and the claw must be shut after that too.
        Event(chaser, "Attack");
        Event(chaser, "EndAttack");
        Event(chaser, "Attack");
        MagicKill(chaser);
        EXPECT_FALSE(chaser.enemyAttack->gameObject().activeSelf());
        const float timer = chaser.attackTimer;
        Seconds(2.0f);
        EXPECT_EQ(chaser.attackTimer, timer);  // the dead one neither chases nor counts to a blow
        Event(chaser, "Attack");
        EXPECT_FALSE(chaser.enemyAttack->gameObject().activeSelf());
    }
}

// No event is sent by hand: the bee has to cover the 12 m and open its claw through its own chase
// and animation.
TEST_F(Creatures, ALivingBeeComesToTheMageAndClawsOnItsBeat) {
    auto& bee = static_cast<ChasingCreature&>(Life(Kind::Bee, {0.0f, 0.0f, 12.0f}));
    bool opened = false;
    // Gives it up to 480 frames, or 8 s, and stops at the first open claw, so the distance below
    // is the one at the strike.
    for (int i = 0; i < 60 * 8 && !opened; ++i) {
        Frames(1);
        opened = bee.enemyAttack->gameObject().activeSelf();
    }
    EXPECT_TRUE(opened);
    EXPECT_LT(engine::Distance(bee.transform().position(), mage->transform().position()), 4.0f);
}

TEST_F(Creatures, AnUnsensedOrDistantBeeGoesBackToThePool) {
    // Far outside the 30 m in which a bee senses the mage; it must be gone within three frames.
    Creature& bee = Life(Kind::Bee, {0.0f, 0.0f, 80.0f});  // 6400 squared
    Frames(3);
    EXPECT_FALSE(bee.gameObject().activeSelf());
}

// ---- The dragon and the bat ----

TEST_F(Creatures, TheDragonBreathesOnlyAtAFlyingMage) {
    // Riding alone must not draw the breath; of the three rows just the flying one does.
    struct Case {
        const char* name;
        bool fly = false;
        bool ride = false;
    };
    const Case cases[] = {
        {.name = "on foot"}, {.name = "riding", .ride = true}, {.name = "flying", .fly = true, .ride = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mage->fly = c.fly;
        mage->ride = c.ride;
        Life(Kind::Dragon, {0.0f, 10.0f, 5.0f});
        // Moved again because the set-up has put the dragon at its own height of 30, whatever y
        // was asked for.
        dragon->transform().SetPosition({0.0f, 10.0f, 5.0f});  // well inside the breath range
        bool breathed = false;
        // A breath ends the wait early; the cases that expect none run the full 6 s.
        for (int i = 0; i < 60 * 6 && !breathed; ++i) {
            Frames(1);
            breathed = dragon->isAttacking;
        }
        EXPECT_EQ(breathed, c.fly);
    }
}

// Chasing a flying mage keeps the dragon below its height of 30. Once the mage is on foot it must
// climb back and set moving again.
TEST_F(Creatures, TheDragonClimbsBackToItsHeightWhenTheMageLands) {
    mage->fly = true;
    mage->ride = true;
    Life(Kind::Dragon);
    dragon->transform().SetPosition({0.0f, 12.0f, 30.0f});  // chase range, out of breath range
    Frames(10);
    EXPECT_LT(dragon->transform().position().y, 30.0f);
    mage->fly = false;
    mage->ride = false;
    // Cleared by hand, so a true value at the end shows that the climb's end sets it.
    dragon->moving = false;
    Seconds(1.5f);
    EXPECT_NEAR(dragon->transform().localPosition().y, 30.0f, 0.01f);
    EXPECT_TRUE(dragon->moving);
}

// Left alone, the bat moves just in height, between 0 and 2. Held by a magic 6 m away along +x, it
// moves that way and its height stands still.
TEST_F(Creatures, AHeldBatDriftsTowardTheMagicAtItsHeightAndOtherwiseBobsInPlace) {
    Creature& creature = Life(Kind::Bat, {-10.0f, 0.0f, 0.0f});
    Seconds(2.0f);
    const engine::Vector3 bob = creature.transform().position();
    EXPECT_FLOAT_EQ(bob.x, -10.0f);
    EXPECT_GE(bob.y, 0.0f);
    EXPECT_LE(bob.y, 2.0f);
    PlayerMagic& hold = Magic(bob + engine::Vector3(6.0f, 0.0f, 0.0f), [](PlayerMagic& m) {
        m.isGravity = true;
        // Keeps the magic on after the touch, so there is something to drift toward.
        m.dontdisableAfterCrash = true;
    });
    Touch(creature, hold.gameObject());
    const float height = creature.transform().position().y;
    Seconds(0.5f);
    EXPECT_GT(creature.transform().position().x, -10.0f);
    EXPECT_FLOAT_EQ(creature.transform().position().y, height);
}

// Compared with the count before, since other enemies may already be out. The three are there at
// once, with no frame between.
TEST_F(Creatures, TheBatsSpawnCallsThreeHumanoidsAroundTheMage) {
    const int before = Active("commonEnemy");
    Event(*bat, "Spawn");
    EXPECT_EQ(Active("commonEnemy"), before + 3);
}

}  // namespace
}  // namespace enemytest
