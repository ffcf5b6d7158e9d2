/*
 * Checks how the game manager drives the clock and the scene: hit stops, the boss death sequence,
 * slow motion, the ending, start points and the shared registry. The timed tests trigger an effect
 * and step frames of 1/60 s, often stopping one frame before a step is due and then crossing it.
 * The time scale is shared by all these effects, so several tests overlap two of them to pin down
 * which one has the last word. Pauses are timed in real time because game time stands still during
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SlowWhenEnable.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// Stands in for the spawner's routine: it runs until something stops it.
class RoutineHolder final : public engine::Behaviour<RoutineHolder> {
public:
    // It never returns by itself, so a handle that no longer runs proves that something stopped
    // it.
    engine::Routine Forever() {
        for (;;)
            co_await engine::NextFrame{};
    }
};

// The stored game with an animator on the mage.
class StoredGame : public testsupport::StoredGameTest {
protected:
    // Hit stops write the animator's speed as well as the clock, so the mage needs an animator
    // before a test can observe them.
    void SetUp() override {
        StoredGameTest::SetUp();
        mage = Player::instance;
        mage->ani = mage->gameObject().AddComponent<engine::Animator>();
        registry = GameManager::instance;
    }

    // A running total, so tests compare it with a count taken beforehand.
    int Vibrations() { return GameServices::Of(world()).device().VibrationCount(); }

    Player* mage = nullptr;
    GameManager* registry = nullptr;
};

TEST_F(StoredGame, HitStopFreezesTheClockAndTheMageForItsRealTime) {
    registry->HitStop(0.065f);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(mage->ani->speed, 0.0f);

    // The stop ends on the first frame at or past its length: 0.065 s lies between frame 3 (0.050)
    // and frame 4 (0.067).
    Frames(3);  // 0.05 s
    EXPECT_EQ(Clock(), 0.0f);
    Frames(1);  // 0.067 s
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

TEST_F(StoredGame, HitStopIsRefusedWhileTheClockRunsSlow) {
    // Even 0.99 counts as slow. Ten frames are 0.167 s, longer than the stop asked for, so an
    // accepted one would have ended by then and left the clock at 1.
    for (const float slow : {0.0f, 0.1f, 0.99f}) {
        engine::Time::SetTimeScale(slow);
        registry->HitStop(0.065f);
        EXPECT_EQ(mage->ani->speed, 1.0f) << slow;
        Frames(10);
        EXPECT_EQ(Clock(), slow) << slow;
    }
}

TEST_F(StoredGame, HitStopsDoNotStackAndTheFirstEndsAfterItsOwnTimer) {
    registry->HitStop(0.1f);
    Frames(2);
    registry->HitStop(1.0f);  // refused: the clock is already stopped
    // Frames 2 + 3 + 1 make 6, which is 0.1 s from the first call. The refused call neither
    // lengthens the stop nor freezes the clock again later.
    Frames(3);
    EXPECT_EQ(Clock(), 0.0f);
    Frames(1);  // 0.1 s after the first
    EXPECT_EQ(Clock(), 1.0f);
    Frames(60);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

// The stop does not remember or restore the scale it finds at its end: 0.1 set at frame 2 is
// overwritten with 1 at frame 6.
TEST_F(StoredGame, EndOfAHitStopSetsTheClockToOneWhateverHappenedMeanwhile) {
    registry->HitStop(0.1f);
    Frames(2);
    engine::Time::SetTimeScale(0.1f);  // a cast is being aimed
    Frames(4);
    EXPECT_EQ(Clock(), 1.0f);
}

// A panel that opened during the stop keeps the clock until it closes.
TEST_F(StoredGame, HitStopEndingBehindAPausingPanelLeavesTheClockToThePanel) {
    registry->HitStop(0.1f);
    Frames(2);
    UIManager::instance->ShowSetting();
    ASSERT_TRUE(UIManager::instance->PausingPanelOpen());
    // Frame 12 is well past the stop's 0.1 s. Only the clock step gives way to the panel; the
    // animator gets its speed back regardless.
    Frames(10);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

TEST_F(StoredGame, BossDeathRunsOnRealTimeWhileTheClockStands) {
    EnemySpawnPoints& spawner = *registry->spawnPoints;
    // The endless routine takes the place of the spawner's own, and the local handle keeps
    // watching it even if the spawner's field is given a new one.
    RoutineHolder& holder = spawner.gameObject().AddComponent<RoutineHolder>();
    const engine::RoutineHandle spawning = holder.StartRoutine(holder.Forever());
    spawner.spawnCoroutine = spawning;
    const engine::FreeLookCamera& orbit = *mage->freeLookCamera;
    ASSERT_EQ(orbit.lens.fieldOfView, 45.0f);
    const int vibrationsBefore = Vibrations();
    // Cleared so that its turning true marks the moment the roulette step runs.
    UIManager::instance->showRoulletAd = false;

    registry->BossDie(nullptr);

    // At once: the clock stops and the spawner's running routine is stopped for a fresh start.
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_FALSE(spawning.IsRunning());

    // Steps fall at frames 30, 60, 90 and 210 after the death, that is 0.5, 1, 1.5 and 3.5 s. Each
    // is checked from both sides, one frame early and on time.
    Frames(29);
    EXPECT_EQ(Vibrations(), vibrationsBefore);
    Frames(1);  // 0.5 s: banner, vibration, camera punch, blend time
    EXPECT_EQ(Vibrations(), vibrationsBefore + 1);
    EXPECT_EQ(mage->brain->defaultBlend, 0.5f);

    // The punch runs on game time: it waits for the clock.
    Frames(29);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(orbit.lens.fieldOfView, 45.0f);
    Frames(1);  // 1 s
    EXPECT_EQ(Clock(), 1.0f);

    // The view widens from 45 to 55 and returns within these 29 frames, so the peak has to be
    // sampled on each frame; a single look at the end would show only 45.
    float widest = 45.0f;
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        widest = std::max(widest, orbit.lens.fieldOfView);
    }
    EXPECT_EQ(widest, 55.0f);
    EXPECT_EQ(orbit.lens.fieldOfView, 45.0f);
    EXPECT_EQ(ObjectPooler::instance->MemberCount("Revival"), 0);
    Frames(1);  // 1.5 s: the mage is revived
    EXPECT_EQ(ObjectPooler::instance->MemberCount("Revival"), 1);

    Frames(119);
    EXPECT_FALSE(UIManager::instance->showRoulletAd);
    Frames(1);  // 3.5 s: the reward roulette
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
}

TEST_F(StoredGame, SecondBossDeathOverlapsTheFirst) {
    const int vibrationsBefore = Vibrations();
    registry->BossDie(nullptr);
    Frames(15);
    registry->BossDie(nullptr);
    // Frame 60 is 45 frames into the second death. Its vibration came at its frame 30, but its own
    // clock step is due only at frame 75 overall.
    Frames(45);  // 1 s after the first: its clock step sets 1 though the second has not finished
    EXPECT_EQ(Vibrations(), vibrationsBefore + 2);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(StoredGame, SlowMotionEasesTheClockBackOverRealTime) {
    // Added to an active object it is switched on at once, with its default second.
    world().CreateGameObject("Slow").AddComponent<SlowWhenEnable>();
    EXPECT_EQ(Clock(), 0.0f);
    Frames(15);
    // The return is eased, not linear: a straight ramp would already stand at 0.25 after a quarter
    // of the second, yet it passes 0.5 at the halfway point.
    EXPECT_LT(Clock(), 0.05f);
    Frames(15);
    EXPECT_NEAR(Clock(), 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(StoredGame, SlowMotionWithAutomaticCastingIsAShortHitStop) {
    SaveManager::instance->autoMagic = true;
    engine::GameObject& effect = world().CreateGameObject("Slow");
    // The effect starts when its object is switched on, so the object is off while the component
    // is added and its length set. Otherwise the default length would be used at once.
    effect.SetActive(false);
    effect.AddComponent<SlowWhenEnable>().slowTime = 3.0f;

    effect.SetActive(true);

    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(mage->ani->speed, 0.0f);
    // One frame ends it although slowTime asks for 3 s: with automatic casting that length is not
    // used.
    Frames(1);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

TEST_F(StoredGame, ShowEndingSwitchesTheEndingSequenceOn) {
    ASSERT_FALSE(registry->endingDirector->activeSelf());
    registry->ShowEnding();
    EXPECT_TRUE(registry->endingDirector->activeSelf());
}

TEST_F(StoredGame, StartPointsFollowTheStageBands) {
    // The start is held by reference to the registry's own field, so the rows must not outlive the
    // registry.
    struct Band {
        int phase;
        const engine::Ref<engine::Transform>& start;
    };
    // Rows sit on both edges of the bands: 4 is still human and 5 already elf, 15 still orc and 16
    // already dark. Zero and below share the tutorial start.
    const Band bands[] = {
        {-1, registry->tutoStartPosition}, {0, registry->tutoStartPosition}, {1, registry->humanStartPosition},
        {4, registry->humanStartPosition}, {5, registry->elfStartPosition},  {9, registry->elfStartPosition},
        {10, registry->orcStartPosition},  {15, registry->orcStartPosition}, {16, registry->darkStartPosition},
        {20, registry->darkStartPosition},
    };
    for (const Band& band : bands)
        EXPECT_EQ(registry->StartPositionFor(band.phase), band.start.get()) << band.phase;
}

TEST_F(StoredGame, RegistryHoldsTheSharedRecordsOfTheScene) {
    EXPECT_EQ(registry->enemyMaterials.size(), 12u);
    for (const auto& material : registry->enemyMaterials)
        EXPECT_TRUE(material);
    EXPECT_TRUE(registry->iceMaterial && registry->commonBeeMaterial && registry->yellow && registry->dragon);
    EXPECT_TRUE(registry->spawnPoints);
    EXPECT_EQ(registry->brain, mage->brain);
    EXPECT_EQ(mage->mainCam.get(), engine::Camera::main());
    // A boss's index is also its place among its siblings, so reordering the scene's children
    // without the list breaks this match.
    for (int i = 0; i < static_cast<int>(registry->bosses.size()); ++i) {
        EXPECT_EQ(registry->BossOf(i)->transform().GetSiblingIndex(), i);
    }
    // Indexes run from 0 to size - 1; one past the end and -1 both give null.
    EXPECT_EQ(registry->BossOf(static_cast<int>(registry->bosses.size())), nullptr);
    EXPECT_EQ(registry->BossOf(-1), nullptr);
}

}  // namespace
