/*
 * Drives four bosses through real frames and checks what they leave behind: target, timers, pooled
 * objects, animator state and hit points. StoredStage chooses the stage, StageFight::SetUp brings
 * it up, and Fighter keeps the boss as a CasterBoss pointer that the shared helpers read. A
 * typical test places the mage, sets one skill timer close to zero, parks the others at 1000,
 * steps frames and then reads public fields. Two clocks matter throughout: Until measures game
 * time, which a slowed or stopped time scale stretches, while Seconds runs in real time. The
 * game's singletons carry the state between mage, boss and pool, so the base set-up has to come
 * before they are touched.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/LineRenderer.hpp"
#include "engine/fx/Material.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/CasterBoss.hpp"
#include "game/bosses/Guardian.hpp"
#include "game/bosses/Medusa.hpp"
#include "game/bosses/Necromancer.hpp"
#include "game/bosses/Witch.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;
using ::testing::Not;
using Edit = std::function<void(PlayerMagic&)>;

// Stage numbers that StoredStage returns to choose the boss. EachCaster and Laser also take them
// directly as test parameters, so CasterName has to tell them apart.
constexpr int kNecromancer = 10;
constexpr int kMedusa = 11;
constexpr int kWitch = 12;
constexpr int kGuardian = 13;
constexpr float kFrame = 1.0f / 60.0f;

// Counting before and after a single frame is how the tests below notice that something was sent
// off during that frame.
int Active(const char* tag) {
    return testsupport::ActiveMembers(*ObjectPooler::instance, tag);
}

// Walks the pooler's direct children and matches a member by its object name, so a pooled object
// has to carry its tag as its name. The pointers are borrowed from the pool and come in child
// order, which need not be the order of firing.
std::vector<engine::GameObject*> ActiveOf(const char* tag) {
    std::vector<engine::GameObject*> members;
    const engine::Transform& pool = ObjectPooler::instance->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
        engine::GameObject& member = pool.GetChild(i)->gameObject();
        if (member.name() == tag && member.activeSelf()) members.push_back(&member);
    }
    return members;
}

// A caster's fight at its stage, the mage's own shots kept out: every hit is the test's.
class CasterFight : public StageFight {
protected:
    // The base set-up goes first, because the lines after it dereference the Player and
    // SaveManager singletons.
    void SetUp() override {
        StageFight::SetUp();
        Player::instance->rangeSensor->SetEnabled(false);
        SaveManager::instance->findedTreasurebox[1] = false;
    }
    // The cast gives null for a boss that is no CasterBoss, and caster() dereferences the pointer
    // without a check. A stage used with this fixture therefore has to hold a caster.
    engine::Component* Fighter(engine::GameObject& boss) override {
        caster_ = dynamic_cast<CasterBoss*>(boss.GetComponent<DefaultBoss>());
        return caster_;
    }
    CasterBoss& caster() { return *caster_; }
    engine::Animator& ani() { return *caster().ani; }
    SaveManager& record() { return *SaveManager::instance; }
    // Goes through the ordinary magic intake with a power far above any hit points used here, so
    // the boss falls by the same path as from a real shot.
    void Kill() {
        Hit([](PlayerMagic& m) { m.power = 1000000; });
    }
    // Steps frames until `holds`, at most `limit` game seconds; the game seconds it took, or -1.
    float Until(const std::function<bool()>& holds, float limit) {
        // Game time, so the clock has to be running while this waits. At a time scale of 0.25 a
        // limit of 3 allows 12 real seconds. The condition is first tested after one frame, which
        // makes a success greater than zero and lets callers assert with `> 0`.
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            Frames(1);
            if (holds()) return engine::Time::time() - start;
        }
        return -1.0f;
    }
    // Frames over `seconds`, counting the entries into the animator state `state`.
    int Entries(const char* state, float seconds) {
        int entries = 0;
        // Starts from the present state, so a clip already playing is not counted. Only a change
        // from outside to inside counts, and two casts are told apart only if a frame outside the
        // state lies between them.
        bool in = ani().IsInState(state);
        // Turns seconds into whole frames, for example 8 s into 480.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            const bool now = ani().IsInState(state);
            if (now && !in) ++entries;
            in = now;
        }
        return entries;
    }
    // Parks every skill of the boss, so that only its attacks come.
    void NoSkills() {
        // The fixed values are raised together with the running ones. If only the running timer
        // were parked, a refill from its fixed value would bring the skill back in the middle of
        // the test.
        CasterBoss& boss = caster();
        boss.skillTimer = boss.fixedSkillTimer = 1000.0f;
        boss.skillTimer2 = boss.fixedSkillTimer2 = 1000.0f;
        boss.skillTimer3 = boss.fixedSkillTimer3 = 1000.0f;
    }
    bool LineShown() { return caster().line->gameObject().activeSelf(); }
    // Reads only the collider's own flag, whether or not the line is shown. A hidden line with an
    // open collider would still be reported, which is what the tests after a laser look for.
    bool LineHurts() { return caster().line->gameObject().GetComponent<engine::Collider>()->enabled(); }

private:
    // Not owned; it points into the boss object of the world and is set by Fighter.
    CasterBoss* caster_ = nullptr;
};

// ---- The meeting ----

struct MeetCase {
    // Becomes the suffix of the test name, so it has to be unique in its table and made of
    // letters, digits or underscores.
    const char* name;
    int stage;
    // Copied into the save record before the first frame. In the table it is true exactly where a
    // cinematic is expected.
    bool bossAni;
    float metres;
    // Meeting and cinematic are separate: a boss met by distance alone chases at once, while one
    // in its cinematic has met the mage but has no target yet.
    bool meets;
    bool cinematic;
    const char* pose;  // the bool held through the cinematic; null: "Animation_int" 4
};

class CasterMeeting : public CasterFight, public ::testing::WithParamInterface<MeetCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so the stage can already depend
    // on the case during SetUp.
    int StoredStage() const override { return GetParam().stage; }
    // Bosses hold their pose in different kinds of animator parameter. With a null pose the
    // integer is compared, otherwise the named bool is read.
    bool Posed() {
        const char* pose = GetParam().pose;
        return pose != nullptr ? ani().GetBool(pose) : ani().GetInteger("Animation_int") == 4;
    }
};

// Two frames are enough for the boss to decide. The first half checks that decision for every
// case, the second half follows the cinematic to its end.
TEST_P(CasterMeeting, TheBossMeetsWithItsOwnPoseOrByItsOwnDistance) {
    const MeetCase& c = GetParam();
    record().bossAni = c.bossAni;
    MageAt(c.metres);
    Frames(2);
    EXPECT_EQ(caster().meetPlayer, c.meets);
    // The cinematic stops the game clock, whereas a meeting by distance leaves it running.
    EXPECT_EQ(Clock(), c.cinematic ? 0.0f : 1.0f);
    EXPECT_EQ(caster().freeLookCamera->gameObject().activeSelf(), c.cinematic);
    EXPECT_EQ(Posed(), c.cinematic);
    const bool chasing = caster().aIDestination->target == &Player::instance->transform();
    EXPECT_EQ(chasing, c.meets && !c.cinematic);
    // A case without a cinematic has nothing further to wait for.
    if (!c.cinematic) return;
    // Real time, since the game clock stands still here. By 6.1 s the cinematic must have given
    // back the clock, the pose and the animator's update mode, and must have turned the boss on
    // the mage.
    Seconds(6.1f);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(Posed());
    EXPECT_EQ(caster().aIDestination->target, &Player::instance->transform());
    EXPECT_EQ(ani().updateMode, engine::AnimatorUpdateMode::Normal);
}

// The distances bracket each boss's own limit. For three of them 70 m meets and 80 m does not; for
// the Witch 135 m meets and 145 m does not. A changed meeting range shows up here as a failing
// pair.
INSTANTIATE_TEST_SUITE_P(
    Ways, CasterMeeting,
    ::testing::Values(MeetCase{"NecromancerCinematic", kNecromancer, true, 20.0f, true, true, "Wave Hand"},
                      MeetCase{"NecromancerByDistance", kNecromancer, false, 70.0f, true, false, "Wave Hand"},
                      MeetCase{"NecromancerBeyond", kNecromancer, false, 80.0f, false, false, "Wave Hand"},
                      MeetCase{"MedusaCinematic", kMedusa, true, 20.0f, true, true, nullptr},
                      MeetCase{"MedusaByDistance", kMedusa, false, 70.0f, true, false, nullptr},
                      MeetCase{"MedusaBeyond", kMedusa, false, 80.0f, false, false, nullptr},
                      MeetCase{"WitchCinematic", kWitch, true, 20.0f, true, true, "Crossbow Aim"},
                      MeetCase{"WitchByHerLongerDistance", kWitch, false, 135.0f, true, false, "Crossbow Aim"},
                      MeetCase{"WitchBeyond", kWitch, false, 145.0f, false, false, "Crossbow Aim"},
                      MeetCase{"GuardianCinematic", kGuardian, true, 20.0f, true, true, "Relax"},
                      MeetCase{"GuardianByDistance", kGuardian, false, 70.0f, true, false, "Relax"},
                      MeetCase{"GuardianBeyond", kGuardian, false, 80.0f, false, false, "Relax"}),
    [](const auto& info) { return std::string(info.param.name); });

class EachCaster : public CasterFight, public ::testing::WithParamInterface<int> {
protected:
    int StoredStage() const override { return GetParam(); }
};

// The default branch answers for the Guardian, so a new stage needs a case of its own. Without
// one, two tests would carry the same name, which GoogleTest rejects.
std::string CasterName(const ::testing::TestParamInfo<int>& info) {
    switch (info.param) {
        case kNecromancer: return "Necromancer";
        case kMedusa: return "Medusa";
        case kWitch: return "Witch";
        default: return "Guardian";
    }
}

// Whatever it senses first starts the cinematic, a companion as much as the mage.
TEST_P(EachCaster, TheCinematicStartsOnTheFirstSensedObjectEvenACompanion) {
    // The companion shares the mage's layer but carries another tag, and stands 5 m from the boss
    // on its -z side. That separates sensing by layer from a test for the mage itself.
    engine::GameObject& knight = world().CreateGameObject("Knight");
    knight.SetLayer(engine::LayerMask::NameToLayer("Player"));
    knight.SetTag("Fellow");
    knight.transform().SetPosition(caster().transform().position() + engine::Vector3(0.0f, 0.0f, -5.0f));
    knight.AddComponent<engine::BoxCollider>();
    Frames(2);
    EXPECT_TRUE(caster().meetPlayer);
    EXPECT_EQ(Clock(), 0.0f);
}

// ---- Attacks at the goal ----

struct AttackCase {
    const char* name;
    int stage;
    const char* shot;  // what each cast sends off; null: nothing
    bool laser;        // the eleventh is the laser
    // A range instead of one number, because a boss whose delay restarts late fits fewer casts
    // into the same time. Seven to nine casts in ten delays means roughly 1.1 to 1.4 delays from
    // one to the next.
    int minCasts;      // over ten attack delays at the goal
    int maxCasts;
};

class CasterAttack : public CasterFight, public ::testing::WithParamInterface<AttackCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

// Skills are parked first, so the casts counted are plain attacks. The test waits for the boss to
// arrive, counts over ten delays, looks at the shots still in flight, and then checks what the
// next attack is.
TEST_P(CasterAttack, AtTheGoalTheBossCastsOnItsDelayAndTenCastsEndInTheLaser) {
    const AttackCase& c = GetParam();
    NoSkills();
    MeetWithoutCinematic(6.0f);
    // Arrival means that the run has ended and the walker is held. Counting from an earlier moment
    // would include walking time, in which no cast is due.
    ASSERT_GT(Until([this] { return !ani().GetBool("Run") && !caster().pathAgent->canMove; }, 3.0f), 0.0f);
    EXPECT_FALSE(caster().rVO->enabled());
    const float delay = caster().fixedAttackDelay;
    // Ten casts one delay apart fit into ten delays. The extra half second absorbs frame rounding
    // and the start of the last clip.
    const int casts = Entries("Projectile Right Attack 01", 10.0f * delay + 0.5f);
    EXPECT_GE(casts, c.minCasts);
    EXPECT_LE(casts, c.maxCasts);
    if (c.shot != nullptr) {
        const std::vector<engine::GameObject*> shots = ActiveOf(c.shot);
        if (shots.empty()) {
            // Every shot has reached the mage and gone: they were aimed at it.
            EXPECT_LT(Player::instance->currentHp, Player::instance->fullHp);
        } else {
            // Aimed along the ground at the mage.
            const engine::GameObject& last = *shots.back();
            // The height difference is dropped before normalising, because shots fly level.
            // Keeping it would tilt the wanted direction whenever the shot starts above the mage.
            const engine::Vector3 toward = Player::instance->transform().position() - last.transform().position();
            const engine::Vector3 flat = engine::Normalized(engine::Vector3(toward.x, 0.0f, toward.z));
            // A dot product above 0.95 allows about 18 degrees between the shot's heading and the
            // mage.
            EXPECT_GT(engine::Dot(last.transform().forward(), flat), 0.95f);
            if (const EnemyAttack* hit = last.GetComponent<EnemyAttack>(); hit != nullptr && c.stage == kMedusa) {
                EXPECT_EQ(hit->power, Medusa::kMissilePower);
            }
        }
    }
    if (c.laser) {
        // Ten counted casts are the condition for the laser, so the next attack has to take the
        // hold instead of playing the cast clip.
        EXPECT_EQ(caster().attackCount, 10);
        ASSERT_GT(Until([this] { return caster().waitUseSkill; }, 2.0f * delay), 0.0f);
        EXPECT_TRUE(LineShown());
    } else {
        // Without a laser the casting simply goes on: two more delays must bring at least one more
        // cast and no hold.
        EXPECT_GT(Entries("Projectile Right Attack 01", 2.0f * delay + 0.5f), 0);
        EXPECT_FALSE(caster().waitUseSkill);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, CasterAttack,
                         // The Witch's shot starts her delay again when it leaves her staff.
                         ::testing::Values(AttackCase{"Necromancer", kNecromancer, nullptr, true, 10, 10},
                                           AttackCase{"Medusa", kMedusa, "DarkMissile", true, 10, 10},
                                           AttackCase{"Witch", kWitch, "HornProjedtile", false, 7, 9},
                                           AttackCase{"Guardian", kGuardian, "HornProjedtile", false, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The laser ----

class Laser : public CasterFight, public ::testing::WithParamInterface<int> {
protected:
    int StoredStage() const override { return GetParam(); }
    // Brings the boss to the very start of its laser, so each test can count its times from zero.
    void SetUp() override {
        CasterFight::SetUp();
        NoSkills();
        MeetWithoutCinematic(6.0f);
        Frames(1);
        // Stands in for ten finished casts. With the attack timer at zero too, the next attack is
        // the laser, and the ten delays need not be played.
        caster().attackCount = 10;
        caster().attackTimer = 0.0f;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // laser being under way.
        ASSERT_GT(Until([this] { return caster().waitUseSkill; }, 2.0f), 0.0f);
        // Taken while the line is still thin, before the beam changes its material. Read any
        // later, it would hold the beam's look and prove nothing about the return.
        firstLook = caster().line->gameObject().GetComponent<engine::LineRenderer>()->sharedMaterial();
    }
    engine::LineRenderer& line() { return *caster().line; }
    engine::Material* firstLook = nullptr;
};

// Follows one laser at 0, 0.9, 1.3 and 3.1 s. The checks sit on both sides of each change, so a
// beam that opens early or ends late fails at a definite step.
TEST_P(Laser, AThinLineForASecondThenTheYellowBeamWidensAndHurtsUntilThreeSeconds) {
    EXPECT_TRUE(LineShown());
    EXPECT_FALSE(LineHurts());
    EXPECT_FLOAT_EQ(line().startWidth, 0.15f);
    EXPECT_FLOAT_EQ(line().endWidth, 0.15f);
    EXPECT_FALSE(caster().pathAgent->enabled());
    // Exact equality works because the timer was refilled on the frame the laser began and has not
    // been counted down since.
    EXPECT_EQ(caster().attackTimer, caster().fixedAttackDelay);
    const float hp = Player::instance->currentHp;
    // Just short of the one second of warning, during which standing in the line costs nothing.
    Seconds(0.9f);
    EXPECT_FALSE(LineHurts());
    EXPECT_EQ(Player::instance->currentHp, hp);

    Seconds(0.4f);  // 1.3 s
    EXPECT_TRUE(LineHurts());
    EXPECT_FLOAT_EQ(line().startWidth, 2.0f);
    EXPECT_FLOAT_EQ(line().endWidth, 2.0f);
    EXPECT_EQ(line().sharedMaterial(), GameManager::instance->yellow.get());
    EXPECT_TRUE(ani().GetBool("Shake Head"));
    EXPECT_LT(Player::instance->currentHp, hp);  // the mage stands in the beam

    Seconds(1.8f);  // 3.1 s
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(LineHurts());
    EXPECT_FALSE(ani().GetBool("Shake Head"));
    EXPECT_FALSE(caster().waitUseSkill);
    EXPECT_TRUE(caster().pathAgent->enabled());
    EXPECT_EQ(caster().attackCount, 0);
    // Medusa's line gets its own look back; the Necromancer's stays yellow.
    EXPECT_EQ(line().sharedMaterial(), GetParam() == kMedusa ? firstLook : GameManager::instance->yellow.get());
}

// A beam still widening on a stopped clock would otherwise open its collider again after the laser.
TEST_P(Laser, ABeamCutShortByAStoppedClockDoesNotHurtAfterTheLaser) {
    // Stops at the point where the thin line gives way to the widening beam, so the stopped clock
    // catches the widening before it is finished.
    Seconds(1.0f);
    engine::Time::SetTimeScale(0.0f);
    // 1.0 s and 2.5 s make 3.5 s, past the laser's three. The end runs on real time, the widening
    // on game time.
    Seconds(2.5f);  // real seconds: the laser's end came while the clock stood
    ASSERT_FALSE(LineShown());
    // With the clock running again, a widening step left over would go on now. Half a second is
    // ample for it to show.
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(LineHurts());
}

TEST_P(Laser, AFallDuringTheLaserClosesTheBeamAndLeavesTheBossWhereItFell) {
    Seconds(1.2f);
    ASSERT_TRUE(LineHurts());
    Kill();
    // Checked before any frame has passed: the fall itself has to close the collider, not some
    // later step of the laser.
    EXPECT_FALSE(LineHurts());
    Seconds(0.1f);
    EXPECT_FALSE(LineHurts());
    // 3.3 s since the start, so the laser's regular end has gone by. That end must not switch the
    // walker of a fallen boss back on.
    Seconds(2.0f);
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(caster().pathAgent->enabled());
}

TEST_P(Laser, ASwitchOffMidLaserLeavesTheNextLifeWithItsOwnLineAndNoHold) {
    Seconds(1.2f);
    ASSERT_TRUE(LineHurts());
    // No frame lies between off and on, so the checks that follow see only what the switch itself
    // resets.
    caster().gameObject().SetActive(false);
    caster().gameObject().SetActive(true);
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(LineHurts());
    EXPECT_FALSE(caster().waitUseSkill);
    EXPECT_EQ(caster().attackCount, 0);
    // Brings the old laser to 1.7 s, a time at which its beam would still be open had it lived on.
    Seconds(0.5f);
    EXPECT_FALSE(LineHurts());
    EXPECT_EQ(line().sharedMaterial(), GetParam() == kMedusa ? firstLook : GameManager::instance->yellow.get());
}

// Medusa is pulled also while she fires; the Necromancer only once the laser is over.
TEST_P(Laser, GravityPullsMedusaDuringTheLaserButNotTheNecromancer) {
    // The flag keeps the magic active after its hit, so it can be moved aside and serve as the
    // centre of the pull.
    PlayerMagic& pull = Hit([](PlayerMagic& m) {
        m.isGravity = true;
        m.dontdisableAfterCrash = true;
    });
    // Ten metres away, so that half a second of pulling cannot reach the centre and cut the
    // measured distance short.
    pull.transform().SetPosition(caster().transform().position() + engine::Vector3(10.0f, 0.0f, 0.0f));
    const engine::Vector3 at = caster().transform().position();
    Seconds(0.5f);
    const float moved = engine::Distance(caster().transform().position(), at);
    if (GetParam() == kMedusa) {
        // 2 m in half a second is a pull of 4 m/s.
        EXPECT_NEAR(moved, 2.0f, 0.2f);
    } else {
        EXPECT_EQ(moved, 0.0f);
        // 0.5 s and 2.6 s make 3.1 s. From here the Necromancer has to move at the same 4 m/s as
        // Medusa did.
        Seconds(2.6f);  // the laser is over
        const engine::Vector3 after = caster().transform().position();
        Seconds(0.5f);
        EXPECT_NEAR(engine::Distance(caster().transform().position(), after), 2.0f, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, Laser, ::testing::Values(kNecromancer, kMedusa), CasterName);

// ---- Necromancer ----

class NecromancerFight : public CasterFight {
protected:
    int StoredStage() const override { return kNecromancer; }
    Necromancer& boss() { return dynamic_cast<Necromancer&>(caster()); }
};

// Counts markers frame by frame and notes where each appears. The spacing in x then proves both
// the interval and that the mage's place is read anew for each marker.
TEST_F(NecromancerFight, ThreeMarkersHalfASecondApartEachWhereTheMageStandsThen) {
    MeetWithoutCinematic(20.0f);
    // Due after about three frames. The markers then fall at roughly 0.05, 0.55 and 1.05 s, inside
    // the 70 frames (1.17 s) of the loop.
    boss().skillTimer = 0.05f;
    boss().skillTimer2 = 1000.0f;
    // The mage runs sideways: the markers trail behind it.
    std::vector<float> xs;
    for (int i = 0; i < 70; ++i) {
        Player::instance->transform().SetPosition(Player::instance->transform().position() + engine::Vector3(0.1f, 0.0f, 0.0f));
        // A new marker shows only as a rise in the count, so the earlier ones have to stay active
        // for the length of the loop.
        const int before = Active("EnemyTarget");
        Frames(1);
        if (Active("EnemyTarget") > before) xs.push_back(testsupport::LastActiveMember(*ObjectPooler::instance, "EnemyTarget")->transform().position().x);
    }
    ASSERT_EQ(xs.size(), 3u);
    // The timer was refilled when the skill began, not after the last marker, and has lost less
    // than 1.3 s since.
    EXPECT_GT(boss().skillTimer, boss().fixedSkillTimer - 1.3f);
    EXPECT_NEAR(xs[1] - xs[0], 3.0f, 0.25f);  // 0.5 s of a mage at 6 m/s
    EXPECT_NEAR(xs[2] - xs[1], 3.0f, 0.25f);
    for (engine::GameObject* marker : ActiveOf("EnemyTarget"))
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "HornSkill");
}

TEST_F(NecromancerFight, TheSpellHoldsTheBossUntilItsMagicLeavesThreePoolsAroundTheMage) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = 1000.0f;
    // Shorter than one frame, so the spell begins within the two frames that follow.
    boss().skillTimer2 = 0.01f;
    Frames(2);
    ASSERT_TRUE(boss().waitUseSkill);
    EXPECT_FALSE(boss().pathAgent->canMove);
    // Still exactly the full value: the refill came with the spell, and the timer does not run
    // while the boss is held.
    EXPECT_EQ(boss().skillTimer2, boss().fixedSkillTimer2);
    const float held = Until([this] { return !boss().waitUseSkill; }, 3.0f);
    EXPECT_GT(held, 0.5f);  // the clip's "Magic"
    EXPECT_TRUE(boss().pathAgent->canMove);
    const std::vector<engine::GameObject*> pools = ActiveOf("PollutionGround");
    ASSERT_EQ(pools.size(), static_cast<std::size_t>(Necromancer::kPools));
    // The mage has not moved since the cast, so its place now still serves as the centre of the
    // pools.
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const engine::GameObject* pool : pools) {
        const engine::Vector3 at = pool->transform().position();
        // Each axis is limited separately: the pools fall in a square of 20 m a side, and a corner
        // may lie about 14 m away.
        EXPECT_LE(std::abs(at.x - mage.x), 10.0f);
        EXPECT_LE(std::abs(at.z - mage.z), 10.0f);
        EXPECT_FLOAT_EQ(at.y, 0.1f);
    }
}

TEST_F(NecromancerFight, AGravityMagicDuringTheSpellWaitsForItsEnd) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = 1000.0f;
    boss().skillTimer2 = 0.01f;
    Frames(2);
    ASSERT_TRUE(boss().waitUseSkill);
    Hit([](PlayerMagic& m) {
        m.isGravity = true;
        m.dontdisableAfterCrash = true;
    }).transform().SetPosition(boss().transform().position() + engine::Vector3(10.0f, 0.0f, 0.0f));
    const engine::Vector3 at = boss().transform().position();
    // Shorter than the hold of more than 0.5 s that the spell test measures, so the boss is bound
    // for the whole wait and must not move at all.
    Seconds(0.3f);
    EXPECT_EQ(boss().transform().position(), at);
}

// ---- Witch ----

class WitchFight : public CasterFight {
protected:
    int StoredStage() const override { return kWitch; }
    Witch& boss() { return dynamic_cast<Witch&>(caster()); }
};

// The number of missiles comes from the boss's fire points, so the test follows the prefab if
// points are added or removed.
TEST_F(WitchFight, TheVolleySendsOneMissilePerFirePointAThirdOfASecondApartAlsoWithTheTargetLost) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer2 = 1000.0f;
    boss().skillTimer = 0.01f;
    std::vector<float> times;
    const float start = engine::Time::unscaledTime();
    // 90 frames are 1.5 s. At 0.35 s apart, that leaves room for five missiles, the fifth coming
    // 1.4 s after the first.
    for (int i = 0; i < 90; ++i) {
        // Nothing sensed once the volley has begun: the later missiles aim at the mage.
        if (!times.empty()) boss().rangeSensor->SetEnabled(false);
        const int before = Active("DarkMissile");
        Frames(1);
        if (Active("DarkMissile") > before) times.push_back(engine::Time::unscaledTime() - start);
    }
    const std::size_t n = boss().firePoints.size();
    ASSERT_EQ(times.size(), n);
    // n missiles have n - 1 gaps. Measuring from first to last keeps the frame rounding of single
    // gaps from adding up.
    EXPECT_NEAR(times.back() - times.front(), 0.35f * static_cast<float>(n - 1), 2.5f * kFrame);
    for (const engine::GameObject* missile : ActiveOf("DarkMissile")) {
        EXPECT_NEAR(missile->transform().forward().y, 0.0f, 1e-4f);
        EXPECT_LT(missile->transform().forward().z, -0.9f);  // toward the mage, who stands on -z
    }
}

TEST_F(WitchFight, TheCrossFireComesAgainOnlyAfterItsMagicEvent) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = 1000.0f;
    boss().skillTimer2 = 0.01f;
    Frames(2);
    // On starting, the skill puts about a thousand seconds on its own timer as a lock. The clip's
    // event later brings the real delay back, so a second cast cannot overlap the first.
    EXPECT_NEAR(boss().skillTimer2, 999.0f, 0.1f);
    EXPECT_FALSE(boss().waitUseSkill);  // she never stands for it
    ASSERT_GT(Until([] { return Active("CrossFire") > 0; }, 3.0f), 0.0f);
    EXPECT_EQ(Active("CrossFire"), Witch::kCrossFires);
    // The lock is gone: the timer is at its normal delay or already below it.
    EXPECT_LE(boss().skillTimer2, boss().fixedSkillTimer2);
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const engine::GameObject* fire : ActiveOf("CrossFire")) {
        EXPECT_LE(std::abs(fire->transform().position().x - mage.x), 15.0f);
        EXPECT_FLOAT_EQ(fire->transform().position().y, 1.0f);
    }
}

// ---- Guardian ----

class GuardianFight : public CasterFight {
protected:
    int StoredStage() const override { return kGuardian; }
    Guardian& boss() { return dynamic_cast<Guardian&>(caster()); }
    // The Guardian's beam is an object of its own, apart from the line that LineShown and
    // LineHurts read.
    bool Beam() { return boss().skillAttack->activeSelf(); }
};

// Two skills fall due on the same frame and both have to come, as neither holds the boss. The
// third is parked, because its aim would hold it.
TEST_F(GuardianFight, BlueMarkersAndCrossFireFallAroundItsTarget) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer3 = 1000.0f;
    boss().skillTimer = 0.01f;
    boss().skillTimer2 = 0.01f;
    Frames(2);
    const engine::Vector3 mage = Player::instance->transform().position();
    const std::vector<engine::GameObject*> markers = ActiveOf("EnemyTargetBlue");
    ASSERT_EQ(markers.size(), static_cast<std::size_t>(Guardian::kBlueMarkers));
    for (const engine::GameObject* marker : markers) {
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "NukeBlue");
        EXPECT_LE(std::abs(marker->transform().position().x - mage.x), 15.0f);
        EXPECT_LE(std::abs(marker->transform().position().z - mage.z), 15.0f);
    }
    // Cross fire may land up to 20 m from the mage on x, the markers only 15.
    EXPECT_EQ(Active("CrossFire"), Guardian::kCrossFires);
    for (const engine::GameObject* fire : ActiveOf("CrossFire"))
        EXPECT_LE(std::abs(fire->transform().position().x - mage.x), 20.0f);
}

// Walks through the aim in order: hold and line at the start, a partly widened line at one second,
// then the beam in place of the line, the release, and the beam's end.
TEST_F(GuardianFight, TheAimStandsTwoSecondsDrawingTheLineThenTheBeamShowsForItsOwnTime) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = boss().skillTimer2 = 1000.0f;
    boss().skillTimer3 = 0.01f;
    Frames(2);
    ASSERT_TRUE(boss().waitUseSkill);
    EXPECT_TRUE(ani().GetBool("Longbow Aim 01"));
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_TRUE(LineShown());
    // Locked while the aim runs, like the Witch's cross fire; the true delay is set again once the
    // beam has come.
    EXPECT_NEAR(boss().skillTimer3, 999.0f, 0.1f);
    Seconds(1.0f);
    // Half-way through, the line has begun to widen but is still short of 1.5. Either bound alone
    // would also accept a line that stays still or jumps to its end.
    EXPECT_GT(boss().line->startWidth, 0.0f);
    EXPECT_LT(boss().line->startWidth, 1.5f);
    EXPECT_FALSE(Beam());
    ASSERT_GT(Until([this] { return Beam(); }, 1.5f), 0.0f);
    EXPECT_FALSE(LineShown());
    EXPECT_TRUE(boss().skillAttack->GetComponent<engine::Collider>()->enabled());
    // The release may come a frame or so after the beam appears, so it is checked two frames
    // later.
    Frames(2);
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_FALSE(ani().GetBool("Longbow Aim 01"));
    EXPECT_TRUE(boss().pathAgent->enabled());
    EXPECT_NEAR(boss().skillTimer3, boss().fixedSkillTimer3, 2.5f * kFrame);
    // Those two frames come on top of the beam's own time, so it must be over by now.
    Seconds(boss().beamSeconds);
    EXPECT_FALSE(Beam());
}

// On a slowed clock the stand ends before the line is drawn; the beam still shows only for its own time.
TEST_F(GuardianFight, OnASlowedClockTheBeamDoesNotStayOn) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = boss().skillTimer2 = 1000.0f;
    boss().skillTimer3 = 0.01f;
    Frames(2);
    engine::Time::SetTimeScale(0.25f);
    ASSERT_GT(Until([this] { return Beam(); }, 3.0f), 0.0f);
    EXPECT_FALSE(boss().waitUseSkill);
    // At a quarter of the speed, beamSeconds of game time take four times as long in real time;
    // the 0.1 s covers frame rounding.
    Seconds(4.0f * boss().beamSeconds + 0.1f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Beam());
}

TEST_F(GuardianFight, AStunnedMageIsNotShotAtUntilTheStunEnds) {
    NoSkills();
    MeetWithoutCinematic(6.0f);
    Player::instance->stun = true;
    // Three full delays pass in which the boss would otherwise have cast.
    EXPECT_EQ(Entries("Projectile Right Attack 01", 3.0f * boss().fixedAttackDelay), 0);
    // The timer runs on below zero during the stun. The attack is therefore already due when the
    // stun ends, which is why the next check allows only 0.2 s for it.
    EXPECT_LT(boss().attackTimer, 0.0f);
    Player::instance->stun = false;
    EXPECT_EQ(Entries("Projectile Right Attack 01", 0.2f), 1);
}

// Its fight is taken up only on its first frame; an aim or a frost cut by a switch-off does not come back.
TEST_F(GuardianFight, SwitchedOffMidAimOrFrozenItComesBackHealedAtItsPlaceAndFreeToFight) {
    MeetWithoutCinematic(20.0f);
    boss().skillTimer = boss().skillTimer2 = 1000.0f;
    boss().skillTimer3 = 0.01f;
    Frames(2);
    ASSERT_TRUE(boss().waitUseSkill);
    // One frost hit need not freeze the boss, so up to 40 are tried and the assertion after the
    // loop catches a boss that none of them froze.
    for (int i = 0; i < 40 && !boss().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            // Far longer than the test lasts, so only the switch-off can have ended the frost.
            m.frostTime = 30;
        });
    }
    ASSERT_TRUE(boss().frozen);
    // Moved 3 m off its place, since a boss that had not left it could not show that it returns.
    boss().transform().SetPosition(boss().transform().position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    EXPECT_EQ(boss().transform().localPosition(), boss().originalpos);
    EXPECT_TRUE(boss().meetPlayer);  // kept from its first life
    EXPECT_FALSE(boss().frozen);
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_EQ(ani().speed, 1.0f);
    EXPECT_FALSE(Beam());
    EXPECT_FALSE(LineShown());
    // Being free is not enough, it has to act: a hold or a frost left over would keep the casts at
    // zero for these 8 s.
    const float shots = static_cast<float>(Entries("Projectile Right Attack 01", 8.0f));
    EXPECT_GT(shots, 0.0f);
}

// ---- The magic intake, kind by kind ----

struct IntakeCase {
    const char* name;
    int stage;
    // In the table, true goes with the resisted black hole: no damage and only the resist text.
    // With false the same magic of power 80 takes 80.
    bool affectBlackHole;
    Edit magic;
    float hpLost;
    // Compared as a whole but in any order, so a text too many fails as surely as one missing.
    std::vector<std::string> texts;
    bool pulled;
};

class CasterIntake : public CasterFight, public ::testing::WithParamInterface<IntakeCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

// The boss has not been met here; the magic has to work all the same, and its damage, texts and
// pull are read straight after the hit.
TEST_P(CasterIntake, EachMagicKindDealsAndShowsWhatItShould) {
    const IntakeCase& c = GetParam();
    caster().isAffectBlackHole = c.affectBlackHole;
    Hit(c.magic);
    EXPECT_FLOAT_EQ(caster().fullHp - caster().currentHp, c.hpLost);
    EXPECT_THAT(Texts(), ::testing::UnorderedElementsAreArray(c.texts));
    EXPECT_EQ(caster().gravity, c.pulled);
    EXPECT_TRUE(caster().isAlive);
}

// These edits stand above the table that uses them, as objects in one file are initialised from
// top to bottom.
const Edit kGravity = [](PlayerMagic& m) {
    m.isGravity = true;
    m.power = 50;
};
const Edit kBlackHole = [](PlayerMagic& m) {
    m.isBlackhole = true;
    m.power = 80;
};
const Edit kWind = [](PlayerMagic& m) {
    m.isWhirlWind = true;
    m.power = 20;
};
const Edit kPlain = [](PlayerMagic& m) { m.power = 100; };

// Wind shows two texts because the resist does not spare the boss the damage: it is named, and the
// 20 are still taken.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CasterIntake,
    ::testing::Values(
        IntakeCase{"NecromancerGravity", kNecromancer, false, kGravity, 50.0f, {"50"}, true},
        IntakeCase{"NecromancerBlackHoleResisted", kNecromancer, true, kBlackHole, 0.0f, {"Gravity resist"}, false},
        IntakeCase{"NecromancerBlackHoleDeals", kNecromancer, false, kBlackHole, 80.0f, {"80"}, false},
        IntakeCase{"NecromancerWind", kNecromancer, false, kWind, 20.0f, {"Wind resist", "20"}, false},
        IntakeCase{"NecromancerDamage", kNecromancer, false, kPlain, 100.0f, {"100"}, false},
        IntakeCase{"MedusaGravity", kMedusa, false, kGravity, 50.0f, {"50"}, true},
        IntakeCase{"MedusaBlackHoleResisted", kMedusa, true, kBlackHole, 0.0f, {"Gravity resist"}, false},
        IntakeCase{"MedusaBlackHoleDeals", kMedusa, false, kBlackHole, 80.0f, {"80"}, false},
        IntakeCase{"MedusaWind", kMedusa, false, kWind, 20.0f, {"Wind resist", "20"}, false},
        IntakeCase{"WitchGravity", kWitch, false, kGravity, 50.0f, {"50"}, true},
        IntakeCase{"WitchBlackHoleResisted", kWitch, true, kBlackHole, 0.0f, {"Gravity resist"}, false},
        IntakeCase{"WitchBlackHoleDeals", kWitch, false, kBlackHole, 80.0f, {"80"}, false},
        IntakeCase{"WitchDamage", kWitch, false, kPlain, 100.0f, {"100"}, false},
        IntakeCase{"GuardianGravity", kGuardian, false, kGravity, 50.0f, {"50"}, true},
        IntakeCase{"GuardianBlackHoleResisted", kGuardian, true, kBlackHole, 0.0f, {"Gravity resist"}, false},
        // The Guardian names the resist on every black hole, also where it takes the hit.
        IntakeCase{"GuardianBlackHoleShowsAndDeals", kGuardian, false, kBlackHole, 80.0f, {"Gravity resist", "80"},
                   false},
        IntakeCase{"GuardianWind", kGuardian, false, kWind, 20.0f, {"Wind resist", "20"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(EachCaster, FrostFreezesTheWholeFrameForTheMagicsTimeWithTheFreezeTextInTheLanguage) {
    MeetWithoutCinematic(25.0f);
    // Set before the first frost hit, as the text is chosen when the freeze happens.
    record().language = SaveManager::Language::Korea;
    for (int i = 0; i < 40 && !caster().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            m.frostTime = 2;
        });
    }
    ASSERT_TRUE(caster().frozen);
    EXPECT_THAT(Texts(), Contains("빙결"));
    EXPECT_THAT(Texts(), Not(Contains("Freeze")));
    EXPECT_EQ(ani().speed, 0.0f);
    const float timer = caster().attackTimer;
    Seconds(1.9f);
    // Exact equality just before the two seconds are over: a frozen boss does not count its attack
    // timer down. At 2.1 s it must be free again.
    EXPECT_EQ(caster().attackTimer, timer);
    Seconds(0.2f);
    EXPECT_FALSE(caster().frozen);
    EXPECT_EQ(ani().speed, 1.0f);
}

// ---- The fall ----

struct FallCase {
    const char* name;
    int stage;
    bool dagger;
    // The dialogue index the fall has to write into the save record. The Witch's is 3, the others'
    // -1.
    int dialogue;
};

class CasterFall : public CasterFight, public ::testing::WithParamInterface<FallCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

TEST_P(CasterFall, BothDeathsTriggerDieWriteTheDialogueAndGoOnIntoTheBossDeath) {
    const FallCase& c = GetParam();
    MeetWithoutCinematic(20.0f);
    Frames(10);
    // Neither -1 nor 3, so a fall that writes nothing cannot pass by chance.
    record().dialogueIndex = 7;
    if (c.dagger) {
        // One hit point, so that a single dagger blow is enough to kill.
        caster().currentHp = 1.0f;
        Dagger();
    } else {
        Kill();
    }
    ASSERT_FALSE(caster().isAlive);
    EXPECT_EQ(record().dialogueIndex, c.dialogue);
    EXPECT_FALSE(caster().pathAgent->enabled());
    EXPECT_TRUE(caster().freeLookCamera->gameObject().activeSelf());
    // The pointer cast gives null for the other bosses, so the check of this effect runs for
    // Medusa alone.
    if (const auto* medusa = dynamic_cast<Medusa*>(&caster())) {
        EXPECT_FALSE(medusa->spark->activeSelf());
    }
    if (const auto* guardian = dynamic_cast<Guardian*>(&caster())) {
        EXPECT_FALSE(guardian->flake->activeSelf());
        EXPECT_FALSE(guardian->skillAttack->activeSelf());
    }
    Seconds(0.5f);
    EXPECT_TRUE(ani().IsInState("Die"));
    EXPECT_EQ(Clock(), 0.0f);  // the boss-death stop
    // 4.5 s of real time since the fall, after which the camera is off again and the roulette
    // offer is up.
    Seconds(4.0f);
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
    EXPECT_FALSE(caster().freeLookCamera->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Deaths, CasterFall,
                         ::testing::Values(FallCase{"NecromancerMagic", kNecromancer, false, -1},
                                           FallCase{"NecromancerDagger", kNecromancer, true, -1},
                                           FallCase{"MedusaMagic", kMedusa, false, -1},
                                           FallCase{"MedusaDagger", kMedusa, true, -1},
                                           FallCase{"WitchMagic", kWitch, false, 3},
                                           FallCase{"WitchDagger", kWitch, true, 3},
                                           FallCase{"GuardianMagic", kGuardian, false, -1},
                                           FallCase{"GuardianDagger", kGuardian, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the sensing test and the frost test, both written on EachCaster, once for each of the four
// bosses.
INSTANTIATE_TEST_SUITE_P(Bosses, EachCaster, ::testing::Values(kNecromancer, kMedusa, kWitch, kGuardian), CasterName);

}  // namespace
}  // namespace bosstest
