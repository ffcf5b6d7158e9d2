/*
 * Runs one set of checks over the five bosses in kFieldBosses, so that a boss is described by a
 * table row and not by tests of its own. The row's stage is handed to FieldFight, and its other
 * fields hold the expected poses and dialogue number. Meeting and frost tests take a row alone,
 * the magic intake crosses the rows with kKinds, and the death tests cross them with dagger or
 * magic. A meeting comes about through the cinematic or, with bossAni off, by distance.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;

// The bosses of the Elf land, by stage: how each shows its meeting and what it writes when it falls.
struct FieldBoss {
    // Becomes part of the generated test names, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    int stage;
    const char* meetingPose;               // held while the cinematic runs
    std::vector<const char*> afterOn;      // set when play goes on
    std::vector<const char*> afterOff;     // cleared then
    const char* sightPose;                 // set by a meeting by distance; null for none
    int dialogue;
};

const FieldBoss kFieldBosses[] = {
    {.name = "WolboLyn", .stage = 5, .meetingPose = "Defend", .afterOn = {"Run"}, .afterOff = {"Defend"},
     .sightPose = nullptr, .dialogue = -1},
    {.name = "Babarian", .stage = 6, .meetingPose = "Chop Tree", .afterOn = {}, .afterOff = {"Chop Tree"},
     .sightPose = nullptr, .dialogue = -1},
    {.name = "OrkBoss", .stage = 7, .meetingPose = "Wave Hand", .afterOn = {}, .afterOff = {"Wave Hand"},
     .sightPose = nullptr, .dialogue = -1},
    {.name = "Horn", .stage = 8, .meetingPose = "Fly Idle", .afterOn = {"Fly Forward"}, .afterOff = {},
     .sightPose = "Fly Idle", .dialogue = 1},
    {.name = "ElfBoss", .stage = 9, .meetingPose = "Clapping", .afterOn = {"Fly Idle"}, .afterOff = {"Clapping"},
     .sightPose = "Fly Idle", .dialogue = 2},
};

class FieldBossMeeting : public FieldFight, public ::testing::WithParamInterface<FieldBoss> {
protected:
    FieldBossMeeting() : FieldFight(GetParam().stage) {}
    void SetUp() override {
        FieldFight::SetUp();
        Player::instance->rangeSensor->SetEnabled(false);
    }
    engine::Animator& ani() { return *fighter().ani; }
};

std::string Named(const ::testing::TestParamInfo<FieldBoss>& info) {
    return info.param.name;
}

TEST_P(FieldBossMeeting, TheCinematicHoldsItsPoseAndPlayGoesOnWithTheBosssOwn) {
    const FieldBoss& c = GetParam();
    MageAt(20.0f);
    Frames(1);
    ASSERT_TRUE(fighter().meetPlayer);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(ani().GetBool(c.meetingPose));
    EXPECT_TRUE(fighter().freeLookCamera->gameObject().activeSelf());
    EXPECT_TRUE(UIManager::instance->warningBossAppear->activeSelf());
    // The clock stands at 0 during the cinematic, so its length cannot hang on scaled time; after
    // 6.1 s the clock runs at 1 again.
    Seconds(6.1f);
    EXPECT_EQ(Clock(), 1.0f);
    for (const char* on : c.afterOn)
        EXPECT_TRUE(ani().GetBool(on)) << on;
    for (const char* off : c.afterOff)
        EXPECT_FALSE(ani().GetBool(off)) << off;
    EXPECT_EQ(fighter().aIDestination->target, &Player::instance->transform());
    EXPECT_EQ(ani().updateMode, engine::AnimatorUpdateMode::Normal);
}

TEST_P(FieldBossMeeting, WithoutBossAnimationsItMeetsInsideTheSquareOfItsDistanceAndChases) {
    const FieldBoss& c = GetParam();
    // Switched off before the mage is moved, so the approach below is judged by distance alone.
    SaveManager::instance->bossAni = false;
    // No meeting at 80 and one at 70 puts the meeting distance of all five bosses between the two.
    MageAt(80.0f);
    Frames(2);
    EXPECT_FALSE(fighter().meetPlayer);
    MageAt(70.0f);
    Frames(1);
    EXPECT_TRUE(fighter().meetPlayer);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(fighter().freeLookCamera->gameObject().activeSelf());
    // Horn uses "Fly Idle" for both poses, so there the pose must be set and the check that it is
    // clear is skipped; for ElfBoss "Clapping" and "Fly Idle" differ and both checks run. The
    // string_view compares the characters and not the pointers.
    if (c.sightPose == nullptr || std::string_view(c.sightPose) != c.meetingPose) {
        EXPECT_FALSE(ani().GetBool(c.meetingPose));
    }
    if (c.sightPose != nullptr) {
        EXPECT_TRUE(ani().GetBool(c.sightPose));
    }
    EXPECT_EQ(fighter().aIDestination->target, &Player::instance->transform());
}

// ---- The magic intake, kind by kind ----

struct Kind {
    const char* name;
    std::function<void(PlayerMagic&)> magic;
    // Hit points that one hit must take; the powers are whole numbers, so the test can compare
    // exactly.
    float lost;
    std::vector<std::string> texts;
    // Whether the hit takes hold of the boss: gravity must then be set and the path agent off.
    bool pulled;
};

// The loss equals the magic's power in all four rows. What differs is the rest: Gravity alone
// pulls, and WhirlWind alone adds a resist text.
const Kind kKinds[] = {
    {.name = "Damage", .magic = [](PlayerMagic& m) { m.power = 120; }, .lost = 120.0f, .texts = {"120"},
     .pulled = false},
    {.name = "Gravity",
     .magic =
         [](PlayerMagic& m) {
             m.isGravity = true;
             m.power = 40;
         },
     .lost = 40.0f, .texts = {"40"}, .pulled = true},
    {.name = "BlackHole",
     .magic =
         [](PlayerMagic& m) {
             m.isBlackhole = true;
             m.power = 90;
         },
     .lost = 90.0f, .texts = {"90"}, .pulled = false},
    {.name = "WhirlWind",
     .magic =
         [](PlayerMagic& m) {
             m.isWhirlWind = true;
             m.power = 30;
         },
     .lost = 30.0f, .texts = {"Wind resist", "30"}, .pulled = false},
};

class FieldBossIntake : public FieldFight, public ::testing::WithParamInterface<std::tuple<FieldBoss, Kind>> {
protected:
    FieldBossIntake() : FieldFight(std::get<0>(GetParam()).stage) {}
};

TEST_P(FieldBossIntake, EachKindDealsShowsAndHoldsAsItShould) {
    const Kind& kind = std::get<1>(GetParam());
    // The same start for all bosses, so that the BlackHole row can expect one result of them: 90
    // lost and no pull.
    fighter().isAffectBlackHole = false;
    Hit(kind.magic);
    EXPECT_EQ(fighter().fullHp - fighter().currentHp, kind.lost);
    for (const std::string& text : kind.texts)
        EXPECT_THAT(Texts(), Contains(text));
    EXPECT_EQ(fighter().gravity, kind.pulled);
    EXPECT_EQ(fighter().pathAgent->enabled(), !kind.pulled);
    EXPECT_TRUE(fighter().isAlive);
}

// Five bosses by four kinds make 20 tests, with names such as HornGravity.
INSTANTIATE_TEST_SUITE_P(Bosses, FieldBossIntake, ::testing::Combine(::testing::ValuesIn(kFieldBosses), ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_P(FieldBossMeeting, FrostFreezesItForTheMagicsTimeAndTheThawLetsItGo) {
    MeetWithoutCinematic(20.0f);
    // A frost hit need not freeze, so it is repeated until one takes, 40 times at most.
    for (int i = 0; i < 40 && !fighter().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            m.frostTime = 2;
        });
    }
    ASSERT_TRUE(fighter().frozen);
    EXPECT_THAT(Texts(), Contains("Freeze"));
    EXPECT_EQ(ani().speed, 0.0f);
    EXPECT_TRUE(fighter().iceFog->activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(fighter().frozen);
    EXPECT_EQ(ani().speed, 1.0f);
    EXPECT_FALSE(fighter().iceFog->activeSelf());
    EXPECT_TRUE(fighter().pathAgent->enabled());
}

// Both deaths play "Die" and write the boss's dialogue number, then the boss-death sequence runs.
class FieldBossDeath : public FieldFight, public ::testing::WithParamInterface<std::tuple<FieldBoss, bool>> {
protected:
    FieldBossDeath() : FieldFight(std::get<0>(GetParam()).stage) {}
};

TEST_P(FieldBossDeath, BothDeathsFallOnTheTriggerIntoTheBossDeathSequence) {
    const FieldBoss& c = std::get<0>(GetParam());
    const bool dagger = std::get<1>(GetParam());
    // No row has dialogue 7, so a match below proves that the death wrote the number, -1 included.
    SaveManager::instance->dialogueIndex = 7;
    MeetWithoutCinematic(20.0f);
    fighter().currentHp = 1.0f;
    if (dagger) {
        Dagger();
    } else {
        Hit([](PlayerMagic& m) { m.power = 5; });
    }
    EXPECT_FALSE(fighter().isAlive);
    EXPECT_EQ(SaveManager::instance->dialogueIndex, c.dialogue);
    EXPECT_TRUE(fighter().freeLookCamera->gameObject().activeSelf());
    EXPECT_FALSE(fighter().pathAgent->enabled());
    EXPECT_EQ(Clock(), 0.0f);
    // The clock is at 0 from the blow on, yet "Die" must be reached within two frames, so the
    // animator has to run on without it.
    Frames(2);
    EXPECT_TRUE(fighter().ani->IsInState("Die"));
    EXPECT_FALSE(fighter().ani->GetBool("Death_b"));
    // Taken once the fall has begun: the body must not have moved when the death sequence has run.
    const engine::Vector3 fell = fighter().transform().position();
    Seconds(4.0f);
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
    EXPECT_EQ(fighter().transform().position(), fell);
}

INSTANTIATE_TEST_SUITE_P(Bosses, FieldBossDeath, ::testing::Combine(::testing::ValuesIn(kFieldBosses), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "ByDagger" : "ByMagic");
                         });

// Three TEST_P bodies use this fixture, the frost one further up included, so the five rows make
// 15 tests.
INSTANTIATE_TEST_SUITE_P(Bosses, FieldBossMeeting, ::testing::ValuesIn(kFieldBosses), Named);

}  // namespace
}  // namespace bosstest
