#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/Player.hpp"

namespace {

using testsupport::Blow;

constexpr engine::Vector3 kAway{40.0f, 0.0f, 0.0f};  // where blows are dealt from by hand

// The mage on its own with a registry holding this stage's boss far ahead, for auto-move to walk to.
class MageStates : public testsupport::MageWorld {
protected:
    void SetUp() override {
        MageWorld::SetUp();
        registry = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
        engine::GameObject& boss = world.CreateGameObject("Boss");
        boss.transform().SetPosition({0.0f, 0.0f, 300.0f});
        registry->bosses.emplace_back(world.CreateGameObject("TutorialBoss"));
        registry->bosses.emplace_back(boss);
        record->phase = 1;
    }

    // Puts the mage on auto-move and lets it get going.
    void WalkOff() {
        mage->AutoMoveOn();
        Seconds(0.5f);
        ASSERT_GT(Walked(), 0.5f);
    }
    float Walked() const { return engine::Distance(mage->transform().position(), engine::Vector3(0.0f)); }
    bool AgentRunning() const { return mage->aI->enabled() && mage->aI->canMove && mage->setter->enabled(); }
    bool PanelOpen() const { return hud->dieInfo->activeSelf(); }

    GameManager* registry = nullptr;
};

struct HoldCase {
    const char* name;
    Blow blow;
};

// A stunned or frozen walker stands where the blow found it, and walks on once the state lifts.
TEST_F(MageStates, AStunOrFrostHoldsTheAutoMoveWalkUntilItLifts) {
    const HoldCase cases[] = {
        {.name = "stun", .blow = {.power = 1, .stunAttack = true}},
        {.name = "frost", .blow = {.power = 1, .frost = true}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        mage->transform().SetPosition(engine::Vector3(0.0f));
        WalkOff();
        mage->Damage(Attack(kAway, c.blow));
        ASSERT_TRUE(mage->stun);
        const engine::Vector3 held = mage->transform().position();
        Seconds(5.9f);
        EXPECT_EQ(mage->transform().position(), held);
        EXPECT_FALSE(AgentRunning());
        Seconds(0.5f);
        EXPECT_FALSE(mage->stun);
        EXPECT_TRUE(AgentRunning());
        EXPECT_GT(engine::Distance(mage->transform().position(), held), 0.5f);
        mage->AutoMoveOff();
    }
}

// The close-up's end hands the walk back only to a mage still standing.
TEST_F(MageStates, AMageThatDiesDuringTheCloseUpStaysWhereItFell) {
    WalkOff();
    mage->UseMagic();
    mage->FrontCamera(1.8f, 0);
    Seconds(0.5f);
    mage->Damage(Attack(kAway, {.power = 200}));
    const engine::Vector3 fell = mage->transform().position();
    Seconds(2.0f);
    EXPECT_FALSE(mage->useMagic);
    EXPECT_EQ(mage->transform().position(), fell);
    EXPECT_FALSE(AgentRunning());
}

struct RevivalCase {
    const char* name;
    bool byBossFall;  // else by hand
    float after;      // real seconds from the death
};

// A revival inside the two seconds, by hand or by a boss's fall, means the death panel never opens.
TEST_F(MageStates, ARevivalBeforeTheDeathPanelKeepsItShut) {
    const RevivalCase cases[] = {
        {.name = "by hand", .byBossFall = false, .after = 1.0f},
        {.name = "by a boss's fall", .byBossFall = true, .after = 0.2f},  // the fall revives 1.5 s later
    };
    for (const RevivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        mage->Damage(Attack(kAway, {.power = 500}));
        ASSERT_FALSE(mage->isAlive);
        Seconds(c.after);
        c.byBossFall ? registry->BossDie(nullptr) : mage->Revival();
        Seconds(3.0f);
        EXPECT_TRUE(mage->isAlive);
        EXPECT_FALSE(PanelOpen());
        Seconds(4.0f);  // past the shield, for the next case's blow
    }
}

// A revival that comes after the panel opened (a boss falling late) closes it again.
TEST_F(MageStates, ARevivalClosesAnOpenDeathPanel) {
    mage->Damage(Attack(kAway, {.power = 500}));
    Seconds(2.1f);
    ASSERT_TRUE(PanelOpen());
    mage->Revival();
    EXPECT_FALSE(PanelOpen());
    Seconds(1.0f);
    EXPECT_TRUE(mage->isAlive);
    EXPECT_FALSE(PanelOpen());
}

// A revival ends a stun outright: the animator runs at once, so a mage revived from a stunned death
// strikes as soon as it stands, and the old stun's end leaves a newer stun alone.
TEST_F(MageStates, ARevivalEndsAStunOutright) {
    mage->Damage(Attack(kAway, {.power = 500, .stunAttack = true}));
    ASSERT_FALSE(mage->isAlive);
    ASSERT_EQ(mage->ani->speed, 0.0f);
    mage->Revival();
    EXPECT_EQ(mage->ani->speed, 1.0f);
    Enemy({0.0f, 0.0f, 8.0f});
    Seconds(1.5f);
    EXPECT_GT(MemberCount("projectile"), 0);

    Seconds(2.0f);  // 3.5 s in: the shield is down
    mage->Damage(Attack(kAway, {.power = 1, .stunAttack = true}));
    ASSERT_TRUE(mage->stun);
    Seconds(3.0f);  // past the first stun's six seconds
    EXPECT_TRUE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 0.0f);
    Seconds(3.1f);
    EXPECT_FALSE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

// A second revival inside the shield gives its own full three seconds.
TEST_F(MageStates, ASecondRevivalShieldsForItsOwnThreeSeconds) {
    mage->Revival();
    Seconds(2.0f);
    mage->Revival();
    Seconds(2.0f);
    EXPECT_TRUE(mage->noDeal);
    Seconds(1.1f);
    EXPECT_FALSE(mage->noDeal);
}

}  // namespace
