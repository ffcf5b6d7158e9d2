#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Random.hpp"
#include "game/bosses/attacks/EggBomb.hpp"
#include "game/bosses/attacks/RootGreen.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using testsupport::ActiveMembers;
using testsupport::LastActiveMember;

constexpr int kFramesPerSecond = 60;
const engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// The default scene with an empty field around a standing mage: only what a test hands out is there.
class BossAttacks : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        GameManager::instance->spawnPoints->StopSpawn();
        const engine::GameObject& holder = Pool().gameObject();
        for (int i = 1; i < holder.ChildCount(); ++i)
            holder.ChildObject(i)->SetActive(false);
        Player::instance->currentHp = Player::instance->fullHp;
    }

    static ObjectPooler& Pool() { return *ObjectPooler::instance; }
    static engine::Vector3 Mage() { return Player::instance->transform().position(); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    engine::GameObject* Spawn(const char* tag, const engine::Vector3& at) {
        engine::GameObject* member = Pool().GetSpawnFromPool(tag, at);
        EXPECT_NE(member, nullptr) << tag;
        return member;
    }
    // Frames until `object` goes out, at most `seconds`; the seconds it took.
    float UntilOut(const engine::GameObject& object, float seconds) {
        int frames = 0;
        while (object.activeSelf() && frames < static_cast<int>(seconds * kFramesPerSecond)) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / kFramesPerSecond;
    }
};

// ---- Straight shots ----

struct StraightCase {
    const char* tag;
    const char* landing;
    float groundHeight = 0.0f;  // where the landing is placed: the shot's own height, or on the ground
};

class StraightShots : public BossAttacks, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightShots, FlyAlongTheirFacingAndLeaveTheirLandingWhereTheyComeDown) {
    const StraightCase& shot = GetParam();
    const engine::Vector3 from = Mage() + engine::Vector3(30.0f, 3.0f, 0.0f);
    const engine::Vector3 toward = Mage() + engine::Vector3(60.0f, 0.0f, 0.0f);
    engine::GameObject* member = Spawn(shot.tag, from);
    ASSERT_NE(member, nullptr);
    member->transform().LookAt(toward);

    Seconds(1.0f);
    const engine::Vector3 flown = member->transform().position() - from;
    EXPECT_GT(flown.x, 5.0f);
    EXPECT_NEAR(flown.y / flown.x, -0.1f, 0.01f);  // along its facing, not falling
    EXPECT_EQ(ActiveMembers(Pool(), shot.landing), 0);

    UntilOut(*member, 5.0f);
    ASSERT_FALSE(member->activeSelf());
    const engine::GameObject* landing = LastActiveMember(Pool(), shot.landing);
    ASSERT_NE(landing, nullptr);
    // Down to the ground line, a tenth above the aimed point: a unit short of it on this slope.
    EXPECT_NEAR(landing->transform().position().x, toward.x - 1.0f, 0.3f);
    EXPECT_NEAR(landing->transform().position().z, toward.z, 0.01f);
    if (shot.groundHeight > 0.0f) {
        EXPECT_FLOAT_EQ(landing->transform().position().y, shot.groundHeight);
    }
    EXPECT_EQ(Player::instance->currentHp, Player::instance->fullHp);
}

TEST_P(StraightShots, AShotFromBelowTheGroundLineLandsInItsFirstFrame) {
    engine::GameObject* member = Spawn(GetParam().tag, Mage() + engine::Vector3(20.0f, 0.05f, 0.0f));
    ASSERT_NE(member, nullptr);
    Frames(1);
    EXPECT_FALSE(member->activeSelf());
    EXPECT_EQ(ActiveMembers(Pool(), GetParam().landing), 1);
}

TEST_P(StraightShots, AShotReachingTheMageHurtsItAndGoesOutWithoutLanding) {
    engine::GameObject* member = Spawn(GetParam().tag, Mage() + engine::Vector3(3.0f, 1.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    member->transform().LookAt(Mage() + engine::Vector3(0.0f, 1.0f, 0.0f));
    Seconds(0.5f);
    EXPECT_FALSE(member->activeSelf());
    EXPECT_LT(Player::instance->currentHp, Player::instance->fullHp);
    EXPECT_EQ(ActiveMembers(Pool(), GetParam().landing), 0);
}

// A shot turned up at a flying mage never comes down: it goes out after its range, so a long fight keeps
// the pool bounded.
TEST_P(StraightShots, ShotsThatNeverComeDownGoOutAndThePoolStaysBounded) {
    const char* tag = GetParam().tag;
    engine::GameObject* first = nullptr;
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* member = Spawn(tag, Mage() + engine::Vector3(10.0f, 2.0f, 0.0f));
        ASSERT_NE(member, nullptr);
        member->transform().LookAt(Mage() + engine::Vector3(10.0f, 60.0f, 10.0f));
        if (first == nullptr) first = member;
        Seconds(0.5f);
    }
    // About a dozen fly at once; sixty shots that flew on for good would each keep a member.
    EXPECT_LE(Pool().MemberCount(tag), 24);
    Seconds(8.0f);
    EXPECT_EQ(ActiveMembers(Pool(), tag), 0);
    EXPECT_EQ(ActiveMembers(Pool(), GetParam().landing), 0);
    EXPECT_GT(first->transform().position().y, 50.0f);  // it went out high up, where it was flying
}

INSTANTIATE_TEST_SUITE_P(Boss, StraightShots,
                         ::testing::Values(StraightCase{.tag = "LastBossAttack", .landing = "NukePink"},
                                           StraightCase{.tag = "CobraSpit",
                                                        .landing = "PollutionGround",
                                                        .groundHeight = 0.1f}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(BossAttacks, TheSpitLeavesAMagentaPool) {
    engine::GameObject* spit = Spawn("CobraSpit", Mage() + engine::Vector3(20.0f, 0.05f, 0.0f));
    ASSERT_NE(spit, nullptr);
    Frames(1);
    const engine::GameObject* pool = LastActiveMember(Pool(), "PollutionGround");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetComponent<engine::ParticleSystem>()->startColor, kMagenta);
}

// ---- Lobs ----

struct LobCase {
    const char* tag;
    int spread;
    const char* landing;
    bool green = false;  // the landing's colour is set green
};

class Lobs : public BossAttacks, public ::testing::WithParamInterface<LobCase> {};

// The aim point is drawn around the mage at the launch: the mage walking away changes nothing.
TEST_P(Lobs, LandAtTheAimPointDrawnAtLaunchWhateverTheMageDoes) {
    const LobCase& lob = GetParam();
    const engine::Vector3 mageAtLaunch = Mage();
    engine::GameObject* member = Spawn(lob.tag, mageAtLaunch + engine::Vector3(25.0f, 4.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    Seconds(0.3f);
    EXPECT_TRUE(member->activeSelf());
    EXPECT_GT(member->transform().position().y, 4.0f);  // it rises first
    Player::instance->transform().SetPosition(mageAtLaunch + engine::Vector3(-30.0f, 0.0f, 0.0f));

    UntilOut(*member, 15.0f);
    ASSERT_FALSE(member->activeSelf());
    const engine::GameObject* landing = LastActiveMember(Pool(), lob.landing);
    ASSERT_NE(landing, nullptr);
    const engine::Vector3 at = landing->transform().position();
    const float reach = static_cast<float>(lob.spread) + 1.0f;  // up to one frame's step past the aim
    EXPECT_LE(std::abs(at.x - mageAtLaunch.x), reach);
    EXPECT_LE(std::abs(at.z - mageAtLaunch.z), reach);
    EXPECT_NEAR(at.y, 0.5f, 0.6f);
    if (lob.green) {
        EXPECT_EQ(landing->GetComponent<engine::ParticleSystem>()->startColor, engine::Color::green);
    }
}

TEST_P(Lobs, HangInTheAirWhileTheClockStandsAndResumeAfter) {
    engine::GameObject* member = Spawn(GetParam().tag, Mage() + engine::Vector3(25.0f, 4.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    Seconds(0.3f);
    engine::Time::SetTimeScale(0.0f);
    const engine::Vector3 hanging = member->transform().position();
    Seconds(5.0f);
    EXPECT_TRUE(member->activeSelf());
    EXPECT_EQ(member->transform().position(), hanging);
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_NE(member->transform().position(), hanging);
    UntilOut(*member, 15.0f);
    EXPECT_FALSE(member->activeSelf());
    EXPECT_EQ(ActiveMembers(Pool(), GetParam().landing), 1);
}

// Launched on its own aim point, a lob has no flight to make: it lands there at once, its transform whole.
TEST_P(Lobs, ALobLaunchedOnItsAimPointLandsAtOnce) {
    const LobCase& lob = GetParam();
    engine::GameObject* member = Spawn(lob.tag, Mage() + engine::Vector3(25.0f, 4.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    member->SetActive(false);

    // The launch draws its angle first, then the aim's two offsets.
    engine::Random& random = world().random();
    random.SetSeed(77);
    random.Range(40.0f, 60.0f);
    const int a = random.Range(-lob.spread, lob.spread);
    const int b = random.Range(-lob.spread, lob.spread);
    const engine::Vector3 aim{Mage().x + static_cast<float>(a), 0.5f, Mage().z + static_cast<float>(b)};
    random.SetSeed(77);
    ASSERT_EQ(Spawn(lob.tag, aim), member);

    EXPECT_FALSE(member->activeSelf());
    const engine::GameObject* landing = LastActiveMember(Pool(), lob.landing);
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->transform().position(), aim);
    const engine::Quaternion turn = member->transform().rotation();
    EXPECT_TRUE(std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z) && std::isfinite(turn.w));
}

TEST_P(Lobs, ALobMeetingTheMageInFlightHurtsItAndLandsNothing) {
    engine::GameObject* member = Spawn(GetParam().tag, Mage() + engine::Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    Frames(2);
    EXPECT_FALSE(member->activeSelf());
    EXPECT_LT(Player::instance->currentHp, Player::instance->fullHp);
}

INSTANTIATE_TEST_SUITE_P(
    Boss, Lobs,
    ::testing::Values(LobCase{.tag = "TreantSeed", .spread = 10, .landing = "PollutionGround", .green = true},
                      LobCase{.tag = "DragonBall", .spread = 20, .landing = "NukePink"}),
    [](const auto& info) { return std::string(info.param.tag); });

// ---- The root ----

TEST_F(BossAttacks, ARootRisesStaysOnRealTimeAndSinksBeforeItGoesOut) {
    engine::GameObject* member = Spawn("RootGreen", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    const float stay = member->GetComponent<RootGreen>()->disableTime;
    EXPECT_GE(stay, 15.0f);
    EXPECT_LE(stay, 19.0f);
    EXPECT_EQ(stay, std::floor(stay));
    Seconds(1.2f);
    const float height = member->transform().position().y;
    EXPECT_GE(height, 2.0f);
    EXPECT_LE(height, 2.6f);

    // The stay counts real seconds: with the clock stopped the sink still begins, and moves once it runs.
    engine::Time::SetTimeScale(0.0f);
    Seconds(stay - 1.2f + 0.5f);
    EXPECT_TRUE(member->activeSelf());
    EXPECT_EQ(member->transform().position().y, height);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_LT(member->transform().position().y, height);
    Seconds(0.7f);
    EXPECT_FALSE(member->activeSelf());
}

// Switched off early and handed out again, a root keeps its new life's stay: the old sink does nothing.
TEST_F(BossAttacks, ARootHandedOutAgainIsNotSunkByItsEarlierLife) {
    engine::GameObject* member = Spawn("RootGreen", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    const float firstStay = member->GetComponent<RootGreen>()->disableTime;
    Seconds(5.0f);
    member->SetActive(false);
    ASSERT_EQ(Spawn("RootGreen", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f)), member);
    const float secondStay = member->GetComponent<RootGreen>()->disableTime;

    Seconds(firstStay - 5.0f + 1.5f);
    EXPECT_TRUE(member->activeSelf());
    EXPECT_GE(member->transform().position().y, 2.0f);
    Seconds(5.0f + secondStay - firstStay);
    EXPECT_FALSE(member->activeSelf());
}

// ---- The egg ----

TEST_F(BossAttacks, AnEggRipensFromWhiteToRedAndBurstsWhenItsFuseRunsOut) {
    engine::GameObject* member = Spawn("eggBomb", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    engine::Material& body = member->GetComponent<EggBomb>()->skinnedMeshRenderer->material();
    body.SetColor(engine::Color::blue);  // whatever an earlier life left
    Frames(2);
    EXPECT_GT(body.color().g, 0.9f);
    Seconds(1.5f);
    EXPECT_EQ(body.color().r, 1.0f);
    EXPECT_LT(body.color().g, 0.5f);
    EXPECT_EQ(ActiveMembers(Pool(), "NukePink"), 0);

    const float fuse = UntilOut(*member, 3.0f) + 1.5f + 2.0f / kFramesPerSecond;
    EXPECT_NEAR(fuse, 3.0f, 0.05f);
    const engine::GameObject* burst = LastActiveMember(Pool(), "NukePink");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), member->transform().position());
}

// A clear that takes the egg early still bursts it, and its next life burns a whole fuse of its own.
TEST_F(BossAttacks, AnEggTakenEarlyBurstsAtOnceAndItsNextLifeKeepsAWholeFuse) {
    engine::GameObject* member = Spawn("eggBomb", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f));
    ASSERT_NE(member, nullptr);
    Seconds(1.0f);
    member->SetActive(false);
    EXPECT_EQ(ActiveMembers(Pool(), "NukePink"), 1);

    ASSERT_EQ(Spawn("eggBomb", Mage() + engine::Vector3(8.0f, 0.0f, 0.0f)), member);
    Seconds(2.5f);
    EXPECT_TRUE(member->activeSelf());
    // The fuse burns on real time.
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.7f);
    EXPECT_FALSE(member->activeSelf());
}

// ---- What hurts the mage where it stands ----

struct HurtCase {
    const char* tag;
    bool stuns = false;
    bool keepsHurting = false;
};

class Hurting : public BossAttacks, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(Hurting, TheMageInsideItLosesHitPoints) {
    const HurtCase& hurt = GetParam();
    ASSERT_NE(Spawn(hurt.tag, Mage()), nullptr);
    Frames(2);
    const float afterFirst = Player::instance->currentHp;
    EXPECT_LT(afterFirst, Player::instance->fullHp);
    EXPECT_EQ(Player::instance->stun, hurt.stuns);
    if (hurt.keepsHurting) {
        Seconds(1.5f);
        EXPECT_LT(Player::instance->currentHp, afterFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(Boss, Hurting,
                         ::testing::Values(HurtCase{.tag = "NukePink"}, HurtCase{.tag = "NukeBlue"},
                                           HurtCase{.tag = "StunExplosion", .stuns = true},
                                           HurtCase{.tag = "HornSkill"}, HurtCase{.tag = "EnemyLightning"},
                                           HurtCase{.tag = "StunShockWave", .stuns = true},
                                           HurtCase{.tag = "PollutionGround", .keepsHurting = true},
                                           HurtCase{.tag = "RootGreen", .keepsHurting = true},
                                           HurtCase{.tag = "CrossFire"}, HurtCase{.tag = "Axe"},
                                           HurtCase{.tag = "HornProjedtile"}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Whatever a boss throws ends by itself once the clock runs: nothing stays out for good.
TEST_F(BossAttacks, EveryThrownObjectEndsByItself) {
    const char* const thrown[] = {"LastBossAttack", "CobraSpit", "TreantSeed", "DragonBall", "RootGreen",
                                  "eggBomb",        "Axe",       "HornProjedtile", "CrossFire", "PollutionGround",
                                  "NukePink",       "HornSkill", "StunShockWave"};
    const engine::Vector3 away = Mage() + engine::Vector3(40.0f, 2.0f, 40.0f);
    for (const char* tag : thrown)
        ASSERT_NE(Spawn(tag, away), nullptr);
    Seconds(25.0f);
    const engine::GameObject& holder = Pool().gameObject();
    for (int i = 1; i < holder.ChildCount(); ++i)
        EXPECT_FALSE(holder.ChildObject(i)->activeSelf()) << holder.ChildObject(i)->name();
}

}  // namespace
