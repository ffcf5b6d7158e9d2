/*
 * Plays the three field events, Chicken, MushRoom and BatLord, from the waiting figure to the
 * stored reward. TempAni runs the wait and opens the canvas as the mage comes near; its Fight
 * button switches TempAni off and the FieldCreature on the same object on. Hits are then handed
 * straight to the creature's trigger handler, and a death leads over some seconds to the reward
 * and its flag in the SaveManager record. Some tests restart the game on the same data directory
 * to see what was stored. The usual order is MageAt, one frame, Fight, then hits.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BatLord.hpp"
#include "game/bosses/Chicken.hpp"
#include "game/bosses/FieldCreature.hpp"
#include "game/bosses/MushRoom.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/PlayerDagger.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using ::testing::Contains;
using Edit = std::function<void(PlayerMagic&)>;

// Child positions under questEnemies, used by Quest, so they must follow the order of the scene's
// children.
constexpr int kChicken = 0;
constexpr int kMushroom = 1;
constexpr int kBatLord = 2;
constexpr int kKnightPower = 25;

// The default scene on its stored road at stage 1, the field emptied and the spawner stopped, the mage's
// own shots and companions out of the fight: every hit here is the test's.
class FieldEvents : public ::testing::Test {
protected:
    void SetUp() override { Start([](SaveManager& record) { record.phase = 1; }); }

    // A game on a record that `edit` stored; the world of an earlier start is quit first.
    void Start(const std::function<void(SaveManager&)>& edit) {
        // The running game is gone before the record is written, so it cannot store its own over
        // it. Restart then finds game empty and has nothing to quit.
        game.reset();
        testsupport::StoreRecord(dir, edit);
        Restart();
    }
    // The game quits and starts again on the same data.
    void Restart() {
        if (game) game->world().Quit();
        // Released before the new world is built, because the tests reach the game through global
        // instances that two worlds would share.
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir);
        game->Frames(1);
        GameManager::instance->spawnPoints->StopSpawn();
        ObjectPooler::instance->DisableAll();
        // Set at each start because the tests compare English wording, such as "Wind resist".
        record().language = SaveManager::Language::English;
        Player::instance->rangeSensor->SetEnabled(false);
        record().RemoveShuriken();
        for (const auto& orbit : Player::instance->orbits)
            orbit->gameObject().SetActive(false);
        MageFar();
    }

    // Looked up at each call: a Restart replaces the world, so a reference taken from the old one
    // must not be used after it.
    SaveManager& record() { return *SaveManager::instance; }
    engine::World& world() { return game->world(); }
    void Frames(int count) { game->Frames(count); }
    // Adding a half rounds to the nearest frame, where a plain cast would drop one if the product
    // came out just under a whole number. 1.2 s gives 72.5, cut to 72.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject& Quest(int index) { return record().questEnemies->GetChild(index)->gameObject(); }
    TempAni& Event(int index) { return *Quest(index).GetComponent<TempAni>(); }
    FieldCreature& Creature(int index) { return *Quest(index).GetComponent<FieldCreature>(); }

    void MageAt(int index, float metres) {
        // The distance is measured along z from the creature, and the mage is put at height 0, so
        // a creature standing off the ground is slightly farther away than metres says.
        const engine::Vector3 at = Quest(index).transform().position() + engine::Vector3(0.0f, 0.0f, -metres);
        Player::instance->transform().SetPosition({at.x, 0.0f, at.z});
    }
    void MageFar() { Player::instance->transform().SetPosition({0.0f, 0.0f, 100.0f}); }

    // The Fight button pressed, and the fight's first frame.
    void Fight(int index) {
        engine::Button* fight = Event(index).eventCanvas->transform().Find("FightButton")->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(fight, nullptr);
        fight->onClick.Invoke();
        Frames(1);
    }

    void Touch(int index, engine::GameObject& hitter) {
        // Called directly, without waiting for a physics step, so the result of a hit can be read
        // on the next line.
        Creature(index).OnTriggerEnter(*hitter.GetComponent<engine::Collider>());
    }
    PlayerMagic& Hit(int index, const Edit& edit) {
        engine::GameObject& object = world().CreateGameObject("Magic");
        object.SetTag("PlayerMagic");
        // Three metres off with a tiny trigger, the magic is not made on top of the creature; the
        // hit is the Touch call below.
        object.transform().SetPosition(Quest(index).transform().position() + engine::Vector3(0.0f, 0.0f, -3.0f));
        engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
        trigger.radius = 0.01f;
        trigger.isTrigger = true;
        PlayerMagic& magic = object.AddComponent<PlayerMagic>();
        magic.col = trigger;
        // The fields are filled in before Touch, since the hit is taken there and then. An empty
        // Edit leaves the defaults.
        if (edit) edit(magic);
        Touch(index, object);
        return magic;
    }
    void Kill(int index) {
        // Takes effect on a creature with isAlive set; one that waits and has not fought yet lets
        // the magic pass.
        Hit(index, [](PlayerMagic& m) { m.power = 100000; });
    }
    engine::GameObject& Hitter(const char* tag) {
        engine::GameObject& object = world().CreateGameObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition({0.0f, -50.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        return object;
    }
    void CompanionBlow(int index) {
        Fellow& knight = world().CreateGameObject("Knight").AddComponent<Fellow>();
        // The blow is given just its job, so the power has to be on the knight that GameManager
        // holds, and before Touch.
        knight.attackPower = kKnightPower;
        GameManager::instance->knight = knight;
        engine::GameObject& blow = Hitter("FellowAttack");
        blow.AddComponent<FellowAttack>().job = Fellow::Job::Knight;
        Touch(index, blow);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        const engine::Transform& canvas = ObjectPooler::instance->textCanvas->transform();
        for (int i = 0; i < canvas.childCount(); ++i) {
            const engine::GameObject& member = canvas.GetChild(i)->gameObject();
            const engine::Text* label = member.GetComponent<engine::Text>();
            // Pooled labels can stay under the canvas while inactive, and their old texts must not
            // count.
            if (label != nullptr && member.activeSelf()) texts.push_back(label->text());
        }
        return texts;
    }
    std::string Desc() const { return UIManager::instance->descText->text(); }

    // Declared before game, so it is destroyed after it: the directory outlives the world that
    // uses it.
    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

// ---- Waiting and the event's canvas ----

TEST_F(FieldEvents, EachCreatureWaitsHarmlessUntilItsFightIsPressed) {
    for (int index : {kChicken, kMushroom, kBatLord}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Quest(index).activeInHierarchy());
        EXPECT_TRUE(Event(index).isActiveAndEnabled());
        EXPECT_FALSE(Creature(index).enabled());
        EXPECT_FALSE(Creature(index).isAlive);
        EXPECT_FALSE(Event(index).eventCanvas->activeSelf());
    }
    // A waiting chicken takes no hit: the magic passes on untouched.
    PlayerMagic& magic = Hit(kChicken, [](PlayerMagic& m) { m.power = 50; });
    EXPECT_TRUE(magic.gameObject().activeSelf());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(FieldEvents, TheCanvasOpensOncePerApproachAndClosesWhenTheMageGoesFar) {
    TempAni& chicken = Event(kChicken);
    // 12 m is too far to open and 9 m near enough, while closing takes more than 31.6 m. The gap
    // between the two distances keeps the canvas from flickering at the edge.
    MageAt(kChicken, 12.0f);
    Frames(1);
    EXPECT_FALSE(chicken.eventCanvas->activeSelf());
    MageAt(kChicken, 9.0f);
    Frames(1);
    EXPECT_TRUE(chicken.meet);
    EXPECT_TRUE(chicken.eventCanvas->activeSelf());
    // Still near: nothing changes; a little away (but within 31.6 m) it stays open.
    MageAt(kChicken, 25.0f);
    Frames(1);
    EXPECT_TRUE(chicken.eventCanvas->activeSelf());
    MageAt(kChicken, 32.0f);
    Frames(1);
    EXPECT_FALSE(chicken.meet);
    EXPECT_FALSE(chicken.eventCanvas->activeSelf());
    MageAt(kChicken, 5.0f);
    Frames(1);
    EXPECT_TRUE(chicken.eventCanvas->activeSelf());
}

TEST_F(FieldEvents, FightTurnsTheWaitingFigureIntoAFighterAtFullHitPoints) {
    MageAt(kMushroom, 8.0f);
    Frames(1);
    Fight(kMushroom);
    const FieldCreature& mushroom = Creature(kMushroom);
    EXPECT_FALSE(Event(kMushroom).enabled());
    EXPECT_FALSE(Event(kMushroom).eventCanvas->activeSelf());
    EXPECT_TRUE(mushroom.enabled());
    EXPECT_TRUE(mushroom.isAlive);
    EXPECT_EQ(mushroom.currentHp, mushroom.fullHp);
    EXPECT_EQ(Quest(kMushroom).layer(), engine::LayerMask::NameToLayer("Enemy"));
}

TEST_F(FieldEvents, TheChickenChasesItsTargetAndTheMushroomStands) {
    MageAt(kChicken, 9.0f);
    MageAt(kMushroom, 9.0f);
    Frames(1);
    Fight(kMushroom);
    const engine::Vector3 mushroomAt = Quest(kMushroom).transform().position();
    Seconds(2.0f);
    EXPECT_EQ(Quest(kMushroom).transform().position(), mushroomAt);

    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    const engine::Vector3 start = Quest(kChicken).transform().position();
    const engine::Vector3 mage = Player::instance->transform().position();
    Seconds(1.0f);
    // The mage has not moved since, so a smaller distance is the chicken's own doing. Squares keep
    // the order and spare the roots.
    EXPECT_LT(engine::SqrDistance(Quest(kChicken).transform().position(), mage), engine::SqrDistance(start, mage));
}

// ---- The magic-hit intake ----

struct IntakeCase {
    const char* name;
    Edit magic;
    int power;  // the record's power
    // Hit points the hit must take. Fire with 7 in the record still takes its own 40, while a
    // projectile with the same record takes 40 + 7 = 47.
    float damage;
    const char* text;  // besides the number; empty: none
};

class FieldEventIntake : public FieldEvents, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(FieldEventIntake, TakesTheHitAsItsKindSays) {
    const IntakeCase& c = GetParam();
    record().power = c.power;
    MageAt(kBatLord, 9.0f);
    Frames(1);
    Fight(kBatLord);
    FieldCreature& lord = Creature(kBatLord);
    const float before = lord.currentHp;
    Hit(kBatLord, c.magic);
    EXPECT_FLOAT_EQ(before - lord.currentHp, c.damage);
    const std::vector<std::string> texts = Texts();
    // The number is shown without decimals, so 47.0f is looked for as "47"; the Gravity case,
    // which takes nothing, still has to show "0".
    EXPECT_THAT(texts, Contains(std::to_string(static_cast<int>(c.damage))));
    if (std::string(c.text).size() > 0) {
        EXPECT_THAT(texts, Contains(std::string(c.text)));
    }
    EXPECT_TRUE(lord.isAlive);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldEventIntake,
    ::testing::Values(
        IntakeCase{.name = "Fire", .magic = [](PlayerMagic& m) { m.power = 40; }, .power = 7, .damage = 40.0f, .text = ""},
        IntakeCase{.name = "Projectile",
                   .magic = [](PlayerMagic& m) { m.power = 40; m.isProjectile = true; },
                   .power = 7,
                   .damage = 47.0f,
                   .text = ""},
        IntakeCase{.name = "Whirlwind",
                   .magic = [](PlayerMagic& m) { m.power = 30; m.isWhirlWind = true; },
                   .power = 0,
                   .damage = 30.0f,
                   .text = "Wind resist"},
        IntakeCase{.name = "Frost",
                   .magic = [](PlayerMagic& m) { m.power = 20; m.frost = true; m.frostTime = 2; },
                   .power = 0,
                   .damage = 20.0f,
                   .text = ""},
        IntakeCase{.name = "Gravity",
                   .magic = [](PlayerMagic& m) { m.power = 0; m.isGravity = true; },
                   .power = 0,
                   .damage = 0.0f,
                   .text = ""}),
    [](const ::testing::TestParamInfo<IntakeCase>& info) { return std::string(info.param.name); });

TEST_F(FieldEvents, FrostStopsTheFrameUntilItsThaw) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    FieldCreature& chicken = Creature(kChicken);
    // With two misses in ten, the chance that 20 hits all fail is about 1 in 10^14. At a power of
    // 1 they cost the chicken 20 hit points at most.
    int draws = 0;
    // The freeze is a draw of eight in ten: hit until it takes.
    while (!chicken.frozen && draws++ < 20)
        Hit(kChicken, [](PlayerMagic& m) { m.frost = true; m.frostTime = 2; m.power = 1; });
    ASSERT_TRUE(chicken.frozen);
    const engine::Vector3 at = Quest(kChicken).transform().position();
    // One second lies inside the frostTime of 2 s; the 1.5 s that follow make 2.5 s, past the
    // thaw.
    Seconds(1.0f);
    EXPECT_EQ(Quest(kChicken).transform().position(), at);
    Seconds(1.5f);
    EXPECT_FALSE(chicken.frozen);
    EXPECT_TRUE(chicken.pathAgent->enabled());
}

TEST_F(FieldEvents, GravityHoldsUntilItsCastEndsAndThenLetsGo) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    FieldCreature& chicken = Creature(kChicken);
    // dontdisableAfterCrash keeps the magic's object active after the hit, so that the pull lasts
    // until the test itself ends the cast by switching it off.
    PlayerMagic& hold = Hit(kChicken, [](PlayerMagic& m) { m.isGravity = true; m.dontdisableAfterCrash = true; });
    EXPECT_TRUE(chicken.gravity);
    EXPECT_FALSE(chicken.pathAgent->enabled());
    Seconds(1.2f);
    EXPECT_TRUE(chicken.gravity);
    hold.gameObject().SetActive(false);
    // The release need not come at once: it has 0.6 s, and must also drop the reference to the
    // cast and bring back the path agent.
    Seconds(0.6f);
    EXPECT_FALSE(chicken.gravity);
    EXPECT_FALSE(chicken.gravityTransform);
    EXPECT_TRUE(chicken.pathAgent->enabled());
}

// ---- Death ----

TEST_F(FieldEvents, ABlackHoleCapturesEvenTheMushroomAndWinsOnce) {
    MageAt(kMushroom, 9.0f);
    Frames(1);
    Fight(kMushroom);
    FieldCreature& mushroom = Creature(kMushroom);
    const int addedHp = record().addedHp;
    // Its damage empties the hit points too: the reward still runs once.
    Hit(kMushroom, [](PlayerMagic& m) { m.isBlackhole = true; m.power = 100000; m.dontdisableAfterCrash = true; });
    EXPECT_FALSE(mushroom.isAlive);
    EXPECT_TRUE(mushroom.dying());
    // The reward comes in stages: after 1.1 s the body is hidden, by 2.2 s riding is granted with
    // the flag still unset, and by 4.2 s the flag and the hit points are there.
    Seconds(1.1f);
    EXPECT_FALSE(Quest(kMushroom).activeSelf());
    Seconds(1.1f);
    EXPECT_TRUE(record().canRide);
    EXPECT_FALSE(record().eventMushroom);
    Seconds(2.0f);
    EXPECT_TRUE(record().eventMushroom);
    EXPECT_EQ(record().addedHp, addedHp + SaveManager::kMushroomHp);
    // The player's full hit points follow the record: 100, plus what was added before, plus the
    // mushroom's share.
    EXPECT_EQ(Player::instance->fullHp, static_cast<float>(100 + addedHp + SaveManager::kMushroomHp));
    // Long enough for a second reward to show, if the black hole and the emptied hit points had
    // each started one.
    Seconds(5.0f);
    EXPECT_EQ(record().addedHp, addedHp + SaveManager::kMushroomHp);
    EXPECT_FALSE(Quest(kMushroom).activeSelf());
}

TEST_F(FieldEvents, ACompanionNeverKillsButTheNextHitOfNothingDoes) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    FieldCreature& chicken = Creature(kChicken);
    // Less than the knight's 25, so the blow empties the hit points and still leaves the chicken
    // alive.
    chicken.currentHp = 10.0f;
    CompanionBlow(kChicken);
    EXPECT_LE(chicken.currentHp, 0.0f);
    EXPECT_TRUE(chicken.isAlive);
    // A magic of power 0 takes nothing away; it kills because hit points already at zero or below
    // are judged when a magic hit lands.
    Hit(kChicken, [](PlayerMagic& m) { m.power = 0; });
    EXPECT_FALSE(chicken.isAlive);
    EXPECT_TRUE(chicken.dying());
}

TEST_F(FieldEvents, TheDaggerKillsAndTheChickenGrantsTheHorseWithItsFlagInOneSave) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    FieldCreature& chicken = Creature(kChicken);
    chicken.currentHp = 1.0f;
    Touch(kChicken, Hitter("PlayerDagger"));
    EXPECT_FALSE(chicken.isAlive);
    EXPECT_FALSE(record().eventChicken);
    // At 1.1 s the ride and the flag are both set. The text is then read at about 1.1, 3.1 and 6.1
    // s, by which time it has been cleared and the chicken is hidden.
    Seconds(1.1f);
    EXPECT_TRUE(record().canRide);
    EXPECT_TRUE(record().eventChicken);
    EXPECT_TRUE(UIManager::instance->rideButton->activeSelf());
    EXPECT_EQ(Desc(), "The horse join the party.");
    Seconds(2.0f);
    EXPECT_EQ(Desc(), "Click icon to ride the horse.");
    Seconds(3.0f);
    EXPECT_EQ(Desc(), "");
    EXPECT_FALSE(Quest(kChicken).activeSelf());

    // Stored at once: a quit right after the grant keeps both, and the chicken stays hidden.
    Restart();
    EXPECT_TRUE(record().canRide);
    EXPECT_TRUE(record().eventChicken);
    EXPECT_FALSE(Quest(kChicken).activeSelf());
    EXPECT_TRUE(UIManager::instance->rideButton->activeSelf());
}

TEST_F(FieldEvents, TheBatLordsBirdComesWithItsFlagAtTheTimelinesEnd) {
    MageAt(kBatLord, 9.0f);
    Frames(1);
    Fight(kBatLord);
    Kill(kBatLord);
    // Unlike the chicken, the bat lord has not set its flag at 1.1 s. It comes with the bird at
    // the end of the timeline, so a quit in between leaves the event open.
    Seconds(1.1f);
    EXPECT_FALSE(Quest(kBatLord).activeSelf());
    EXPECT_FALSE(record().eventEgg);
    // A kill's save during the timeline, then a quit: the event is not lost, it waits to be won again.
    record().Save();
    Restart();
    EXPECT_FALSE(record().eventEgg);
    EXPECT_FALSE(record().canFly);
    EXPECT_TRUE(Quest(kBatLord).activeSelf());

    MageAt(kBatLord, 9.0f);
    Frames(1);
    Fight(kBatLord);
    Kill(kBatLord);
    Seconds(6.0f);
    EXPECT_TRUE(record().canFly);
    EXPECT_TRUE(record().eventEgg);
    EXPECT_TRUE(UIManager::instance->flyButton->activeSelf());
    Restart();
    EXPECT_TRUE(record().canFly);
    EXPECT_FALSE(Quest(kBatLord).activeSelf());
}

// ---- Stored records ----

struct StoredCase {
    const char* name;
    std::function<void(SaveManager&)> edit;
    bool canRide;
    bool canFly;
    std::vector<int> hidden;
};

class StoredFieldEvents : public FieldEvents, public ::testing::WithParamInterface<StoredCase> {
protected:
    // Left empty because the base would start a game on its own record, and the test starts one
    // with the parameter's.
    void SetUp() override {}
};

TEST_P(StoredFieldEvents, AFlagWithoutItsRewardGetsTheRewardAtLoad) {
    const StoredCase& c = GetParam();
    Start([&c](SaveManager& record) {
        record.phase = 1;
        c.edit(record);
    });
    EXPECT_EQ(record().canRide, c.canRide);
    EXPECT_EQ(record().canFly, c.canFly);
    for (int index : {kChicken, kMushroom, kBatLord}) {
        const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), index) != c.hidden.end();
        EXPECT_EQ(Quest(index).activeSelf(), !hidden) << index;
    }
}

// In the first two cases the reward is stored as false and expected as true, so loading must have
// granted it from the flag.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredFieldEvents,
    ::testing::Values(
        StoredCase{.name = "BatLordFlagAlone",
                   .edit = [](SaveManager& r) { r.eventEgg = true; r.canFly = false; },
                   .canRide = false,
                   .canFly = true,
                   .hidden = {kBatLord}},
        StoredCase{.name = "ChickenFlagAlone",
                   .edit = [](SaveManager& r) { r.eventChicken = true; r.canRide = false; },
                   .canRide = true,
                   .canFly = false,
                   .hidden = {kChicken}},
        // Riding from the mushroom also hides the chicken.
        StoredCase{.name = "MushroomWon",
                   .edit = [](SaveManager& r) { r.eventMushroom = true; r.canRide = true; r.addedHp = 50; },
                   .canRide = true,
                   .canFly = false,
                   .hidden = {kChicken, kMushroom}},
        StoredCase{.name = "NoneWon", .edit = [](SaveManager&) {}, .canRide = false, .canFly = false, .hidden = {}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// ---- The run reset ----

TEST_F(FieldEvents, ARunResetDuringAFightSendsTheCreatureBackToWaitAlive) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    FieldCreature& chicken = Creature(kChicken);
    // Gives the chicken time to leave its place, and the hit then takes some of its health, so
    // that the checks of position and hit points after the reset mean something.
    Seconds(1.0f);
    Hit(kChicken, [](PlayerMagic& m) { m.power = 100; });
    record().DieInit();
    EXPECT_TRUE(Event(kChicken).enabled());
    EXPECT_FALSE(chicken.enabled());
    EXPECT_EQ(chicken.currentHp, chicken.fullHp);
    EXPECT_EQ(Quest(kChicken).transform().localPosition(), chicken.originalPos);
    EXPECT_EQ(Quest(kChicken).layer(), engine::LayerMask::NameToLayer("Enemy"));
    // Alive while it waits: a kill wins the event without another Fight.
    Kill(kChicken);
    Seconds(1.1f);
    EXPECT_TRUE(record().eventChicken);
}

TEST_F(FieldEvents, ARunResetWhileTheRewardIsHandedOutLeavesTheCreatureAlone) {
    MageAt(kChicken, 9.0f);
    Frames(1);
    Fight(kChicken);
    Kill(kChicken);
    // The kill has started the reward but no frame has passed yet, so the reset falls right at its
    // beginning; it must neither send the creature back to wait nor stop the reward.
    record().DieInit();
    EXPECT_FALSE(Event(kChicken).enabled());
    Seconds(6.5f);
    EXPECT_FALSE(Quest(kChicken).activeSelf());
    EXPECT_TRUE(record().eventChicken);
}

}  // namespace
