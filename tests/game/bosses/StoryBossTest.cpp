/*
 * Tests the two story bosses in the default scene: the tutorial boss, which a black hole removes
 * to open stage one, and the final boss, whose death plays the ending and restarts the run. The
 * base fixture builds hits as real objects and hands their colliders straight to the boss, then
 * the tests step frames and read the live managers. Progress is also read back from the save
 * store, to show what was written and not just what is in memory. The tutorial starts from an
 * empty data directory, while the final boss needs its record stored before the world is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/ImpulseListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/LastBoss.hpp"
#include "game/bosses/TutoBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/PlayerDagger.hpp"
#include "platform/SaveStore.hpp"
#include "support/GameTestWorld.hpp"
#include "support/PoolMembers.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::TempDataDir;

constexpr int kLastStage = 20;

// A null pointer counts as not shown, and an object under an inactive parent is not shown either.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Loads into a fresh record, so a test sees what was saved and not the live one. Null means that
// the store had nothing to load; the caller owns the result.
std::unique_ptr<SaveManager> Stored(engine::World& world) {
    auto stored = std::make_unique<SaveManager>();
    if (!GameServices::Of(world).saveStore()->Load(SaveManager::kRecordKey, *stored)) return nullptr;
    return stored;
}

// The default scene with a story boss at hand; hits touch it as they would in play.
class StoryBossWorld : public ::testing::Test {
protected:
    engine::World& world() { return game->world(); }
    void Frames(int count) { game->Frames(count); }
    // Rounded to the nearest frame, so 0.3 seconds is 18 frames even if the product comes out
    // slightly low. Frames are stepped whatever the time scale, so this is real time and also
    // passes while the game clock stands still.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static float Clock() { return engine::Time::timeScale(); }

    // Calls the trigger handler itself, so the hit lands at once and exactly once, without waiting
    // for a physics step. The hitter needs its collider before this call.
    void Touch(StoryBoss& boss, engine::GameObject& hitter) {
        engine::Collider* collider = hitter.GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        boss.OnTriggerEnter(*collider);
    }
    PlayerMagic& Hit(StoryBoss& boss, const std::function<void(PlayerMagic&)>& edit) {
        engine::GameObject& object = world().CreateGameObject("Magic");
        object.SetTag("PlayerMagic");
        object.transform().SetPosition(boss.transform().position() + engine::Vector3(0.0f, 0.0f, -3.0f));
        engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
        // Tiny, and set three metres from the boss, so that physics doesn't report a second touch
        // beside the one made by hand.
        trigger.radius = 0.01f;
        trigger.isTrigger = true;
        PlayerMagic& magic = object.AddComponent<PlayerMagic>();
        magic.col = trigger;
        // The edit has to come before the touch, because the boss reads the magic's fields while
        // it handles the hit.
        if (edit) edit(magic);
        Touch(boss, object);
        return magic;
    }
    engine::GameObject& Hitter(const char* name, const char* tag) {
        engine::GameObject& object = world().CreateGameObject(name);
        object.SetTag(tag);
        // Parked far below the ground so that its trigger overlaps nothing on its own; the test
        // delivers it with Touch.
        object.transform().SetPosition({0.0f, -50.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>().isTrigger = true;
        return object;
    }
    int Count(const char* event) {
        const std::vector<std::string>& events = GameServices::Of(world()).analytics()->Events();
        // Repeats of an event are kept in the list, so this tells one sending from two.
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    int ActiveEnemies() {
        std::vector<Enemy*> enemies;
        world().FindObjectsOfType(enemies);
        return static_cast<int>(enemies.size());
    }
    // The mage `metres` in front of the boss, on the ground.
    void MageBefore(const StoryBoss& boss, float metres) {
        // In front of a boss means towards negative z. The height is set to zero, whatever the
        // boss's own height is.
        const engine::Vector3 at = boss.transform().position() + engine::Vector3(0.0f, 0.0f, -metres);
        Player::instance->transform().SetPosition({at.x, 0.0f, at.z});
    }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // closes while its data directory still exists.
    TempDataDir dir;
    std::unique_ptr<SceneWorld> game;
};

// ---- The tutorial boss ----

// A new game past its opening, with the clock running and the tutorial boss in the field.
class Tutorial : public StoryBossWorld {
protected:
    // The order is fixed: one frame lets the scene's objects start, the intro is then told to play
    // the game, and three seconds let the opening finish. The assertions confirm the state that
    // the tests rest on, a running clock, a visible boss and phase 0.
    void SetUp() override {
        game = std::make_unique<SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), "en");
        Frames(1);
        world().FindObjectOfType<IntroCamera>(true)->PlayGame();
        Seconds(3.0f);
        ASSERT_EQ(Clock(), 1.0f);
        boss = GameManager::instance->BossOf(0)->GetComponent<TutoBoss>();
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(Shown(&boss->gameObject()));
        ASSERT_EQ(SaveManager::instance->phase, 0);
    }
    void BlackHole() {
        Hit(*boss, [](PlayerMagic& m) {
            m.isBlackhole = true;
            m.dontdisableAfterCrash = true;
        });
    }
    // Any one of the three counts as a hint, so a false result means that the arrow, the magic
    // prompt and the text are all hidden.
    bool HintShown() const {
        const UIManager& hud = *UIManager::instance;
        return Shown(hud.blackholeArrow.get()) || Shown(hud.useMagic.get()) ||
               Shown(SaveManager::instance->tutoText.get());
    }

    TutoBoss* boss = nullptr;
};

// Checks values set in the scene and not in code: if they are lost there, this test names the
// cause while the longer ones fail less clearly.
TEST_F(Tutorial, TheSceneLetsABlackHoleEndTheTutorial) {
    EXPECT_TRUE(boss->isAffectBlackHole);
    EXPECT_TRUE(boss->director);
    const LastBoss* last = GameManager::instance->bosses.back()->GetComponent<LastBoss>();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->frontCamera);
}

TEST_F(Tutorial, ItCannotFallItsHitPointsRefillAndACompanionKillsNothing) {
    // Leaves exactly ten hit points, so the companion's 50 must push the boss below zero without
    // killing it.
    Hit(*boss, [this](PlayerMagic& m) { m.power = static_cast<int>(boss->fullHp) - 10; });
    EXPECT_FLOAT_EQ(boss->currentHp, 10.0f);
    Fellow& knight = world().CreateGameObject("Knight").AddComponent<Fellow>();
    knight.attackPower = 50;
    GameManager::instance->knight = knight;
    engine::GameObject& sword = Hitter("Sword", "FellowAttack");
    sword.AddComponent<FellowAttack>().job = Fellow::Job::Knight;
    Touch(*boss, sword);
    EXPECT_LT(boss->currentHp, 0.0f);
    EXPECT_TRUE(boss->isAlive);
    // The refill comes with the next magic hit, not with the blow that went below zero: five
    // points of damage end in full hit points.
    Hit(*boss, [](PlayerMagic& m) { m.power = 5; });
    EXPECT_FLOAT_EQ(boss->currentHp, boss->fullHp);
    EXPECT_TRUE(boss->isAlive);
    // The dagger passes through it.
    engine::GameObject& dagger = Hitter("Dagger", "PlayerDagger");
    dagger.AddComponent<PlayerDagger>();
    Touch(*boss, dagger);
    EXPECT_FLOAT_EQ(boss->currentHp, boss->fullHp);
}

TEST_F(Tutorial, ABlackHoleCatchEndsTheTutorialIntoStageOneWithTheFirstRecordStored) {
    EXPECT_EQ(Stored(world()), nullptr);  // nothing is stored in the tutorial
    BlackHole();
    EXPECT_FALSE(boss->isAlive);
    EXPECT_TRUE(SaveManager::instance->endTuto);
    // The player is switched off for the closing scene and must be back on once stage one has
    // begun.
    EXPECT_FALSE(Player::instance->enabled());
    EXPECT_EQ(Clock(), 1.0f);
    BlackHole();  // the catch runs once
    Seconds(6.0f);

    const GameManager& registry = *GameManager::instance;
    EXPECT_EQ(SaveManager::instance->phase, 1);
    // Two black holes were thrown, so a catch that ran twice would raise this number.
    EXPECT_EQ(Count("end_Tuto"), 2);  // the closing step and the black hole's end
    EXPECT_FALSE(Shown(registry.BossOf(0)));
    EXPECT_TRUE(Shown(registry.BossOf(1)));
    EXPECT_TRUE(Player::instance->enabled());
    // The mage has to be moved to the stage's starting place and not left where the tutorial
    // ended.
    EXPECT_LT(engine::Distance(Player::instance->transform().position(), registry.humanStartPosition->position()),
              1.0f);
    const std::unique_ptr<SaveManager> stored = Stored(world());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->phase, 1);
    for (const int tier : {stored->fire, stored->ice, stored->wind, stored->lightning, stored->blackhole})
        EXPECT_EQ(tier, 0);
    // A long wait, so that a hint still pending from the tutorial would have had time to appear in
    // stage one.
    Seconds(20.0f);
    EXPECT_FALSE(HintShown());
}

TEST_F(Tutorial, ACatchDuringTheMeetingGivesTheClockBackAndShowsNoHintAfterwards) {
    MageBefore(*boss, 6.0f);
    Frames(2);
    EXPECT_EQ(Count("meet_tutoBoss"), 1);
    EXPECT_EQ(Clock(), 0.0f);
    // Two seconds into the meeting, with the clock still stopped, so the catch has to break off a
    // scene that is under way.
    Seconds(2.0f);
    BlackHole();
    EXPECT_EQ(Clock(), 1.0f);  // the closing timeline runs on the game clock
    // The mage's animator must run at normal speed again as well; restoring the clock alone would
    // not show that.
    EXPECT_EQ(Player::instance->ani->speed, 1.0f);
    // Longer than the rest of the meeting would have taken, so a scene that was not cancelled
    // would have shown its hint by now.
    Seconds(12.0f);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(SaveManager::instance->phase, 1);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Tutorial, TheMeetingEndsInTheDragHintAndWithoutItsCinematicItMeetsAtOnceWithoutOne) {
    MageBefore(*boss, 6.0f);
    Frames(2);
    Seconds(5.5f);
    EXPECT_TRUE(Shown(boss->dialogueCanvas.get()));
    // 10.5 seconds after the meeting began the scene is over, the clock runs, and the hint and the
    // chase are both there.
    Seconds(5.0f);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_TRUE(HintShown());
    // The world was built with "en", so the text is compared in English.
    EXPECT_EQ(SaveManager::instance->tutoText->GetComponentInChildren<engine::Text>(true)->text(), "Drag to use magic.");
    EXPECT_TRUE(boss->aIDestination->target);
}

TEST_F(Tutorial, WithoutItsCinematicItMeetsAtOnceWithoutTheHint) {
    // With the scene turned off the boss meets on the next frame, although the mage has not been
    // brought closer.
    boss->meetEvent = false;
    Frames(1);
    EXPECT_TRUE(boss->meetPlayer);
    // Longer than the 10.5 seconds after which the cinematic would have shown its hint.
    Seconds(12.0f);
    EXPECT_EQ(Count("meet_tutoBoss"), 0);
    EXPECT_FALSE(Shown(UIManager::instance->blackholeArrow.get()));
    EXPECT_NE(SaveManager::instance->tutoText->GetComponentInChildren<engine::Text>(true)->text(), "Drag to use magic.");
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Tutorial, ItsShotWithNothingSensedAimsAtTheMage) {
    MageBefore(*boss, 30.0f);
    // With no target the shot has to fall back on the mage for its direction.
    boss->target = nullptr;
    boss->AnimationEvent("Shoot");
    const engine::GameObject* shot = testsupport::LastActiveMember(*ObjectPooler::instance, "LastBossAttack");
    ASSERT_NE(shot, nullptr);
    const engine::Vector3 toMage =
        engine::Normalized(Player::instance->transform().position() - shot->transform().position());
    // Both vectors have length one, so the product is the cosine of the angle between them: above
    // 0.99 is within about eight degrees.
    EXPECT_GT(engine::Dot(shot->transform().forward(), toMage), 0.99f);
}

// ---- The final boss ----

// A stored game at the last stage: the final boss waits in the field, the mage far from it.
class FinalBoss : public StoryBossWorld {
protected:
    void SetUp() override {
        // The record must lie in the directory before the world is built, as that is when the
        // stored stage decides which boss is in the field.
        testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = kLastStage; });
        game = std::make_unique<SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), "en");
        Frames(1);
        // Spawning stops before the pool is emptied; the other way round new enemies could come in
        // between and spoil the counts.
        GameManager::instance->spawnPoints->StopSpawn();
        ObjectPooler::instance->DisableAll();
        boss = GameManager::instance->BossOf(kLastStage)->GetComponent<LastBoss>();
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(Shown(&boss->gameObject()));
        MageBefore(*boss, 60.0f);
    }
    void Kill() {
        // The cast cuts off a fraction, so one is added to be sure that the hit exceeds the full
        // hit points.
        Hit(*boss, [this](PlayerMagic& m) { m.power = static_cast<int>(boss->fullHp) + 1; });
    }

    LastBoss* boss = nullptr;
};

TEST_F(FinalBoss, ItsDeathSlowsTheClockPlaysTheEndingThenCountsTheGameAndRestartsTheRun) {
    ASSERT_EQ(SaveManager::instance->completeCount, 0);
    Kill();
    EXPECT_TRUE(boss->dying());
    EXPECT_FALSE(boss->isAlive);
    // The clock is slowed, not stopped, and the slowdown must start within the killing hit itself.
    EXPECT_LT(Clock(), 0.2f);
    EXPECT_TRUE(Shown(boss->frontCamera.get()));
    // The listener is off while the death is filmed, and a new life must turn it on again.
    EXPECT_FALSE(boss->frontCamera->GetComponent<engine::ImpulseListener>()->enabled());
    EXPECT_FALSE(Player::instance->enabled());
    Kill();  // ignored: the death starts once
    Seconds(2.0f);
    EXPECT_EQ(Clock(), 1.0f);  // the ramp is over
    Seconds(1.5f);
    EXPECT_TRUE(Shown(GameManager::instance->endingDirector.get()));
    EXPECT_FALSE(Shown(&UIManager::instance->roullet->gameObject()));  // no boss clear
    // The stage number must not move while the ending plays; progress changes only when it is
    // over.
    EXPECT_EQ(SaveManager::instance->phase, kLastStage);
    // 14.5 seconds after the death the ending has finished. The run goes from stage 20 back to 1
    // and the completion is counted once, although Kill was called twice.
    Seconds(11.0f);

    EXPECT_EQ(SaveManager::instance->completeCount, 1);
    EXPECT_EQ(SaveManager::instance->phase, 1);
    EXPECT_FALSE(Shown(&boss->gameObject()));
    EXPECT_FALSE(Shown(boss->frontCamera.get()));
    EXPECT_TRUE(Shown(GameManager::instance->BossOf(1)));
    EXPECT_TRUE(Player::instance->enabled());
    EXPECT_EQ(Clock(), 1.0f);
    const std::unique_ptr<SaveManager> stored = Stored(world());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->completeCount, 1);
    EXPECT_EQ(stored->phase, 1);
}

TEST_F(FinalBoss, ACompanionBlowKillsNothingTheNextDaggerDoes) {
    Fellow& archer = world().CreateGameObject("Archer").AddComponent<Fellow>();
    archer.job = Fellow::Job::Archer;
    // A blow as strong as the boss's full hit points, yet the companion must leave it alive. The
    // dagger that follows is the one to start the death.
    archer.attackPower = static_cast<int>(boss->fullHp);
    GameManager::instance->archer = archer;
    engine::GameObject& arrow = Hitter("Arrow", "FellowAttack");
    arrow.AddComponent<FellowAttack>().job = Fellow::Job::Archer;
    Touch(*boss, arrow);
    EXPECT_TRUE(boss->isAlive);
    engine::GameObject& dagger = Hitter("Dagger", "PlayerDagger");
    dagger.AddComponent<PlayerDagger>();
    Touch(*boss, dagger);
    EXPECT_TRUE(boss->dying());
}

TEST_F(FinalBoss, ABlackHoleMeetsItsResistAndHurtsUnlessTheSceneLetsItSwallowIntoTheEnding) {
    EXPECT_FALSE(boss->isAffectBlackHole);
    Hit(*boss, [](PlayerMagic& m) {
        m.isBlackhole = true;
        m.power = 100;
    });
    // By default a black hole is an ordinary hit for this boss: it costs 100 and swallows nothing.
    EXPECT_FLOAT_EQ(boss->currentHp, boss->fullHp - 100.0f);
    EXPECT_TRUE(boss->isAlive);

    // Swallowed: the last stage still ends in the ending.
    boss->isAffectBlackHole = true;
    Hit(*boss, [](PlayerMagic& m) { m.isBlackhole = true; });
    // A swallow first ends the life and only later begins the death: isAlive falls at once, while
    // dying() follows when the swallow is over, within 1.2 seconds.
    EXPECT_FALSE(boss->isAlive);
    EXPECT_FALSE(boss->dying());
    Seconds(1.2f);
    EXPECT_TRUE(boss->dying());
    // The ending must run its course from a swallow just as it does from a kill, with the same
    // count and the same restart.
    Seconds(16.0f);
    EXPECT_EQ(SaveManager::instance->completeCount, 1);
    EXPECT_EQ(SaveManager::instance->phase, 1);
}

TEST_F(FinalBoss, ASecondFightStartsWholeAtItsPlaceWithTheMagesCamera) {
    // Taken before the first swallow, as the place to which a new life must return.
    const engine::Vector3 place = boss->transform().position();
    boss->isAffectBlackHole = true;
    // A swallow cut by a switch-off leaves nothing for the next life.
    Hit(*boss, [](PlayerMagic& m) { m.isBlackhole = true; });
    // A quarter of the way through the 1.2 seconds given to a swallow elsewhere, so it is cut
    // while the boss may already have changed size.
    Seconds(0.3f);
    boss->gameObject().SetActive(false);
    boss->gameObject().SetActive(true);
    // Long enough for the cut swallow to have finished: if it had survived the switch-off, the
    // boss would be dying or shrunken by now.
    Seconds(1.2f);
    EXPECT_EQ(boss->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_FALSE(boss->dying());

    Hit(*boss, [](PlayerMagic& m) { m.isBlackhole = true; });
    // This time the swallow is allowed to end, so the second switch-off falls into the death
    // itself and has to undo the front camera too.
    Seconds(1.2f);
    ASSERT_TRUE(boss->dying());
    boss->gameObject().SetActive(false);
    EXPECT_FALSE(Shown(boss->frontCamera.get()));
    boss->gameObject().SetActive(true);
    EXPECT_TRUE(boss->isAlive);
    EXPECT_FALSE(boss->dying());
    EXPECT_FLOAT_EQ(boss->currentHp, boss->fullHp);
    EXPECT_EQ(boss->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_LT(engine::Distance(boss->transform().position(), place), 0.01f);
    EXPECT_TRUE(boss->aIDestination->enabled());
    for (const auto& aura : boss->auras)
        EXPECT_TRUE(Shown(aura.get()));
    EXPECT_FALSE(Shown(boss->frontCamera.get()));
    EXPECT_TRUE(boss->frontCamera->GetComponent<engine::ImpulseListener>()->enabled());
}

TEST_F(FinalBoss, ItsCastsLayPollutionAroundTheMageAndTwoRingsOfEnemies) {
    boss->meetEvent = false;
    MageBefore(*boss, 30.0f);
    const engine::Vector3 mage = Player::instance->transform().position();
    // A value that no countdown would turn into the skill's period, so the check below proves that
    // the cast itself resets the timer.
    boss->skillTimer = 999.0f;
    boss->AnimationEvent("CastSpell01");
    EXPECT_FLOAT_EQ(boss->skillTimer, boss->fixedSkillTimer);
    boss->AnimationEvent("CastSpell02");
    EXPECT_FLOAT_EQ(boss->skillTimer2, boss->fixedSkillTimer2);
    // The rings wait on the game clock.
    engine::Time::SetTimeScale(0.0f);
    // Half a second on a stopped clock must bring no ring; the same 30 frames with the clock
    // running then bring both.
    Frames(30);
    EXPECT_LT(ActiveEnemies(), 3);
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(ActiveEnemies(), 18);
    EXPECT_EQ(testsupport::ActiveMembers(*ObjectPooler::instance, "PollutionGround"), 6);
    const engine::GameObject* pollution = testsupport::LastActiveMember(*ObjectPooler::instance, "PollutionGround");
    ASSERT_NE(pollution, nullptr);
    // Each axis is checked by itself, so the allowed area is a square of 20 metres to each side
    // and not a circle.
    EXPECT_LE(std::abs(pollution->transform().position().x - mage.x), 20.0f);
    EXPECT_LE(std::abs(pollution->transform().position().z - mage.z), 20.0f);
}

TEST_F(FinalBoss, AStunnedMageGetsNoMarkerButTheMarkerPeriodRestarts) {
    boss->meetEvent = false;
    MageBefore(*boss, 20.0f);
    Player::instance->stun = true;
    // Time for the meeting, which needs no scene here; the marker timer is set only afterwards.
    Frames(2);
    ASSERT_TRUE(boss->meetPlayer);
    // Less than one frame of about 0.0167 seconds, so the timer runs out on the very next step.
    boss->skillTimer3 = 0.001f;
    Frames(1);
    // The period restarts although no marker was laid, so a mage that recovers from the stun isn't
    // marked at once by an overdue timer.
    EXPECT_FLOAT_EQ(boss->skillTimer3, boss->fixedSkillTimer3);
    EXPECT_EQ(testsupport::ActiveMembers(*ObjectPooler::instance, "EnemyTarget"), 0);
}

}  // namespace
