#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::StoreRecord;
using testsupport::TempDataDir;

class SavedMute : public ::testing::TestWithParam<bool> {};

TEST_P(SavedMute, SoundIsOffUntilTheFirstFrameThenFollowsTheRecord) {
    const bool mute = GetParam();
    TempDataDir dir;
    StoreRecord(dir, [mute](SaveManager& record) {
        record.phase = 1;
        record.mute = mute;
    });

    SceneWorld game(dir);
    EXPECT_FALSE(AudioManager::instance->GetMuteStatus());
    game.Frames(1);
    EXPECT_EQ(AudioManager::instance->GetMuteStatus(), !mute);
    game.Frames(5);
    EXPECT_EQ(AudioManager::instance->GetMuteStatus(), !mute);
}

INSTANTIATE_TEST_SUITE_P(Record, SavedMute, ::testing::Bool());

// Every tag the game asks the pool for, but the floating texts and what the bosses throw, whose flights and
// fuses end them (their own tests follow them to the end).
const char* const kTags[] = {
    "Dust",
    "defrost",
    "projectileFlash",
    "EnemyEnable",
    "projectile",
    "projectileHit",
    "PlayerDamage",
    "Revival",
    "teleport",
    "LightRay",
    "Heal",
    "Lv1_Fire",
    "Lv2_FireExplosion",
    "Lv1_IceExplosion",
    "Lv2_Frost",
    "Lv1_WindExplosion",
    "Lv2_Wind",
    "Lv1_Lightning",
    "Lv2_Lightning",
    "Gravity",
    "Lv3_Fire",
    "Lv3_FrostCast",
    "Lv3_Lightning",
    "BlackHole",
    "Lv3_FireExplosion",
    "Lv3_Frost",
    "Shuriken",
    "Tinkerbell",
    "TinkerbellAttack",
    "Firework",
    "commonEnemy",
    "Bee",
    "CommonWolf",
    "EnemyArrow",
    "DarkMissile",
    "EnemyTarget",
    "EnemyTargetBlue",
    "StunExplosion",
    "HornSkill",
    "EnemyLightning",
    "NukeBlue",
    "NukePink",
    "PollutionGround",
    "HornProjedtile",
    "Sparkle",
    "StunShockWave",
    "CrossFire",
    "Axe",
};

using PoolScene = testsupport::StoredGameTest;

TEST_F(PoolScene, EveryTagIsServedAndEveryEffectSwitchesItselfOff) {
    ObjectPooler& pooler = *ObjectPooler::instance;
    // A guided shot without a target bursts into a second "projectileHit"; a plain one flies until its timer.
    SaveManager::instance->guideMissile = false;
    const engine::GameObject& holder = pooler.gameObject();
    const int before = holder.ChildCount();  // the text canvas and the enemies of the first frame
    // Those enemies fight on near the mage; they leave the field here so that only what is handed out counts.
    GameManager::instance->spawnPoints->StopSpawn();
    for (int i = 1; i < before; ++i)
        holder.ChildObject(i)->SetActive(false);
    // An enemy or a creature goes back by itself once it finds itself lost far from the mage.
    const engine::Vector3 lost = Player::instance->transform().position() + engine::Vector3(85.0f, 0.0f, 0.0f);
    for (const char* tag : kTags) {
        const std::string_view name(tag);
        const bool enemy = name == "commonEnemy" || name == "Bee" || name == "CommonWolf";
        engine::GameObject* member = pooler.GetSpawnFromPool(tag, enemy ? lost : engine::Vector3(1.0f, 0.0f, 1.0f));
        ASSERT_NE(member, nullptr) << tag;
        EXPECT_TRUE(member->activeInHierarchy()) << tag;
    }
    // Members end on real time, even with the clock stopped: the black hole and the gravity field, whose
    // shrink waits for the clock, are ended by their own switch-off timers.
    engine::Time::SetTimeScale(0.0f);
    Frames(8 * 60);

    // The run's shurikens and flying companions are the exception: they stay out until the record
    // switches them off.
    EXPECT_EQ(holder.ChildObject(0), &pooler.textCanvas->gameObject());
    for (int i = 1; i < holder.ChildCount(); ++i) {
        const engine::GameObject& member = *holder.ChildObject(i);
        const bool companion = member.name() == "Shuriken" || member.name() == "Tinkerbell";
        EXPECT_EQ(member.activeSelf(), companion) << member.name();
    }
    // The blue marker left its blast where it went out; the red one waits for a boss to name its blast.
    EXPECT_EQ(pooler.MemberCount("NukeBlue"), 1);
    // The frost cloud brought its frost down while the first frost was still showing.
    EXPECT_EQ(pooler.MemberCount("Lv3_Frost"), 2);
    // One new member per tag and the second frost, but for the first frame's enemy and its arrival puff,
    // whose members were free again and were handed out; the bee and the wolf arrive with puffs of their own.
    EXPECT_EQ(holder.ChildCount(), before + 1 + static_cast<int>(std::size(kTags)) - 2 + 2);
}

TEST_F(PoolScene, ClearsLeaveTheTextCanvasShowing) {
    ObjectPooler& pooler = *ObjectPooler::instance;
    pooler.SpawnFromPool("Dust", {0.0f, 0.0f, 0.0f});
    pooler.DisableAll();
    pooler.DisableAllWithEffect();
    Frames(60);
    EXPECT_TRUE(pooler.textCanvas->gameObject().activeInHierarchy());
}

}  // namespace
