/*
 * Drives small scene components through hand-stepped frames and compares their transforms, active
 * flags and counters with values worked out from the frame count. The first group runs in an empty
 * world, where a component is usually added to a hidden object, set up and then shown, so that
 * showing it is the event under test. The second group runs in the stored default scene, with
 * spawning stopped and the pools emptied first. The time scale is shared static state, so the
 * first fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/QualitySettings.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/RotateXYZ.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/scene/Arrow.hpp"
#include "game/core/scene/CanvasOrdering.hpp"
#include "game/core/scene/DOMoveXAndRepeat.hpp"
#include "game/core/scene/DisableEventListner.hpp"
#include "game/core/scene/DoScaleWhenShown.hpp"
#include "game/core/scene/FaceCamera.hpp"
#include "game/core/scene/FireWork.hpp"
#include "game/core/scene/LinkGameobjectONOFF.hpp"
#include "game/core/scene/OnOffMainCanvas.hpp"
#include "game/core/scene/TempCheckSqrDistance.hpp"
#include "game/core/scene/rotate.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare world for the components that need nothing of the game.
class SmallComponents : public ::testing::Test {
protected:
    // The time scale is static and outlives the world, so a test that leaves it at 0 would hand a
    // stopped clock to the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }
    // Switched off before a component is added, so a test can set the fields first and have
    // SetActive(true) be the first time the component is enabled with them.
    engine::GameObject& Hidden(const char* name) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    engine::World world;
};

float Yaw(const engine::Transform& t) {
    return engine::EulerAngles(t.rotation()).y;
}

TEST_F(SmallComponents, AnOverlayShownWhileTheClockStandsStillEndsOnRealTimeAndRunsTheClock) {
    engine::GameObject& overlay = Hidden("Overlay");
    DisableEventListner& listener = overlay.AddComponent<DisableEventListner>();
    listener.disableDelay = 1.0f;
    int fired = 0;
    listener.disableEvent.AddListener([&fired] { ++fired; });
    engine::Time::SetTimeScale(0.0f);
    overlay.SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // 59 frames of 1/60 s make about 0.98 s, just short of the 1 s delay, and the next frame
    // reaches it. The time scale is 0 all along, so a delay counted in game time would not end
    // here.
    Frames(59);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Hidden early, it still ends: the clock never stays stopped behind it.
TEST_F(SmallComponents, AnOverlayHiddenEarlyStillRunsTheClockAtItsTime) {
    engine::GameObject& overlay = Hidden("Overlay");
    overlay.AddComponent<DisableEventListner>().disableDelay = 0.5f;
    overlay.SetActive(true);
    // Five frames shown and 30 hidden make 35, about 0.58 s, which is past the 0.5 s delay (30
    // frames). The end therefore falls while the object is inactive, and has to come from
    // something that goes on without it.
    Frames(5);
    overlay.SetActive(false);
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SmallComponents, RotateTurnsPerFrameAndRotateXYZPerSecondOfGameTime) {
    engine::GameObject& perFrame = world.CreateGameObject("PerFrame");
    rotate& spin = perFrame.AddComponent<rotate>();
    spin.XSpeed = spin.ZSpeed = 0.0f;
    spin.YSpeed = 1.0f;
    engine::GameObject& perSecond = world.CreateGameObject("PerSecond");
    perSecond.AddComponent<RotateXYZ>().y = 30.0f;
    Frames(1);  // both start
    // The starting yaws are read after the first frame, so whatever that frame turned is left out
    // of the differences. The largest turn measured is 100 degrees, which keeps the plain
    // subtraction clear of the point where a yaw wraps.
    const float frameStart = Yaw(perFrame.transform());
    const float secondStart = Yaw(perSecond.transform());
    // One second at 30 frames a second: half the frames of 60.
    Frames(30, 1.0f / 30.0f);
    EXPECT_NEAR(Yaw(perFrame.transform()) - frameStart, 30.0f, 1e-2f);
    EXPECT_NEAR(Yaw(perSecond.transform()) - secondStart, 30.0f, 1e-2f);
    // 60 more frames add 60 degrees to the per-frame turn (30 + 60 = 90), but they last one
    // second, so the per-second turn gains only 30 (30 + 30 = 60).
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(Yaw(perFrame.transform()) - frameStart, 90.0f, 1e-2f);
    EXPECT_NEAR(Yaw(perSecond.transform()) - secondStart, 60.0f, 1e-2f);
    // A stopped clock stops the steady turn, not the per-frame one.
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(Yaw(perFrame.transform()) - frameStart, 100.0f, 1e-2f);
    EXPECT_NEAR(Yaw(perSecond.transform()) - secondStart, 60.0f, 1e-2f);
}

TEST_F(SmallComponents, AScrollWrapsRoundPastTheEdge) {
    engine::GameObject& cloud = Hidden("Cloud");
    cloud.transform().SetLocalPosition({860.0f, 20.0f, 5.0f});
    DOMoveXAndRepeat& drift = cloud.AddComponent<DOMoveXAndRepeat>();
    drift.speed = 6.0f;
    drift.repeatPosition = -860.0f;
    cloud.SetActive(true);
    // Showing it keeps x and y but sets the local z from 5 to 0.
    EXPECT_EQ(cloud.transform().localPosition(), engine::Vector3(860.0f, 20.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(cloud.transform().localPosition(), engine::Vector3(866.0f, 20.0f, 0.0f));
    // The wrap comes a frame after the edge is crossed: the first step goes from 860 to 866, and
    // the second puts x at exactly -860 instead of 872, without carrying over the 6 units of
    // overshoot.
    Frames(1);
    EXPECT_EQ(cloud.transform().localPosition(), engine::Vector3(-860.0f, 20.0f, 0.0f));
    // Shown again, it starts where it was made.
    cloud.SetActive(false);
    cloud.SetActive(true);
    EXPECT_EQ(cloud.transform().localPosition().x, 860.0f);
}

TEST_F(SmallComponents, APopInGrowsFromNothingOnGameTime) {
    engine::GameObject& panel = Hidden("Panel");
    DoScaleWhenShown& pop = panel.AddComponent<DoScaleWhenShown>();
    pop.endValue = {2.0f, 2.0f, 1.0f};
    pop.duration = 0.5f;
    panel.SetActive(true);
    Frames(1);
    EXPECT_LT(panel.transform().localScale().x, 1.0f);
    // With the first frame this makes 32, two more than the 30 that 0.5 s takes, so the growth is
    // over. The comparison is exact: the scale must land on endValue and not merely come near it.
    Frames(31);
    EXPECT_EQ(panel.transform().localScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
}

TEST_F(SmallComponents, LinksFollowTheirObjectAndTheMainCanvasComesBack) {
    engine::GameObject& linked = Hidden("Linked");
    engine::GameObject& canvas = Hidden("MainCanvas");
    engine::GameObject& panel = Hidden("Panel");
    panel.AddComponent<LinkGameobjectONOFF>().linkedObj = linked;
    panel.AddComponent<OnOffMainCanvas>().mainCanvas = canvas;
    engine::Canvas& waypoints = world.CreateGameObject("Waypoints").AddComponent<engine::Canvas>();
    panel.AddComponent<CanvasOrdering>().waypointCanvas = waypoints;
    // No frame is run in this test, so all three components must react within the SetActive call
    // itself. The linked object takes the panel's state, while the main canvas takes the opposite
    // one.
    panel.SetActive(true);
    EXPECT_TRUE(linked.activeSelf());
    EXPECT_FALSE(canvas.activeSelf());
    EXPECT_EQ(waypoints.sortOrder, CanvasOrdering::kShownOrder);
    panel.SetActive(false);
    EXPECT_FALSE(linked.activeSelf());
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_EQ(waypoints.sortOrder, CanvasOrdering::kHiddenOrder);
}

TEST_F(SmallComponents, TheDistanceCheckWritesOnlyToItsSink) {
    engine::GameObject& check = world.CreateGameObject("Check");
    TempCheckSqrDistance& probe = check.AddComponent<TempCheckSqrDistance>();
    // Run once without a sink and then once with one, since the probe has to cope with either
    // being absent. This world holds no mage, so the sink must stay unused even after it is set.
    Frames(2);  // no mage, no sink: nothing
    std::vector<float> seen;
    probe.sink = [&seen](float d) { seen.push_back(d); };
    Frames(2);
    EXPECT_TRUE(seen.empty());  // still no mage
}

// ---- In the default scene ----

class SceneComponents : public testsupport::StoredGameTest {
protected:
    // The base SetUp comes first because it makes the scene whose instances are used here.
    // Stopping the spawns and emptying the pools leaves no active pool members behind, which the
    // firework count below depends on.
    void SetUp() override {
        StoredGameTest::SetUp();
        GameManager::instance->spawnPoints->StopSpawn();
        ObjectPooler::instance->DisableAll();
    }
};

TEST_F(SceneComponents, TheSceneSettingsApplyAtCreation) {
    EXPECT_EQ(engine::QualitySettings::shadowDistance(), 2000.0f);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(2, 2));
}

TEST_F(SceneComponents, TheArrowLiesFlatAndPointsAtTheStagesBoss) {
    const Arrow* arrow = world().FindObjectOfType<Arrow>();
    ASSERT_NE(arrow, nullptr);
    Player::instance->transform().SetPosition({30.0f, 0.0f, -80.0f});
    Frames(1);
    const engine::Vector3 boss = GameManager::instance->BossOf(1)->transform().position();
    // The arrow's position is read after the frame, so the expected heading starts from where the
    // arrow now stands. Only the yaw of that look rotation is compared; the pitch of 90 degrees is
    // what lays the arrow flat.
    const engine::Vector3 from = arrow->transform().position();
    const float heading = engine::EulerAngles(engine::LookRotation(boss - from)).y;
    const engine::Vector3 turned = engine::EulerAngles(arrow->transform().rotation());
    EXPECT_NEAR(turned.x, 90.0f, 1e-2f);
    EXPECT_NEAR(turned.y, heading, 1.0f);
    EXPECT_NEAR(arrow->transform().position().y, 0.15f, 1e-4f);
    // A stage past the list leaves it as it was.
    SaveManager::instance->phase = 1000;
    // The rotation is kept before the mage moves to another place, so an arrow that still aimed at
    // a boss would turn and break the exact comparison.
    const engine::Quaternion before = arrow->transform().rotation();
    Player::instance->transform().SetPosition({-30.0f, 0.0f, -95.0f});
    Frames(1);
    EXPECT_EQ(arrow->transform().rotation(), before);
    SaveManager::instance->phase = 1;
}

// Two shows within the series' seven seconds: both series of bursts run to their end.
TEST_F(SceneComponents, FireworksShownTwiceRunBothSeries) {
    // The search takes in inactive objects, as the banner is only switched on below.
    FireWork* show = world().FindObjectOfType<FireWork>(true);
    ASSERT_NE(show, nullptr);
    engine::GameObject& banner = show->gameObject();
    banner.SetActive(true);
    Frames(30);
    banner.SetActive(false);
    banner.SetActive(true);
    // Both stretches add up to 435 frames: 7.25 s after the first show and 6.75 s after the
    // second, made at 0.5 s. The oldest burst still up began at 5.5 s and is 1.75 s old, while the
    // first series' burst of 5 s is 2.25 s old and gone. Had hiding the banner cut the first
    // series short, its two bursts would be missing from the four.
    Frames(7 * 60 - 30 + 15);
    // Each burst shows for two seconds: at 7.25 s the first series' bursts of 6 and 7 s and the second's
    // of 5.5 and 6.5 s are in the sky.
    EXPECT_EQ(testsupport::ActiveMembers(*ObjectPooler::instance, "Firework"), 4);
}

}  // namespace
