/*
 * Plays the default scene with injected finger events and whole frames, then reads camera axes,
 * lens, listener and positions to see how the camera components respond. A touch goes into the
 * input system, the pad turns it into a deflection measured in radii, and that deflection moves
 * the free-look camera's axes a step per frame for as long as the finger is held. SetUp has to run
 * first because it finds the pad and the view that the pad tests share. The other tests drive a
 * zoom, a listener or a follower directly, without the pad.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/CameraRotate.hpp"
#include "game/player/FollowPlayer.hpp"
#include "game/player/FrontCamera.hpp"
#include "game/player/Player.hpp"
#include "game/player/VcamZoomIn.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kFinger = 5;

// The default scene's camera pad and camera components, on the stored road.
class CameraComponents : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        // With spawning stopped, no new enemies arrive during the hundreds of frames that some
        // tests run.
        GameManager::instance->spawnPoints->StopSpawn();
        pad = world().FindObjectOfType<CameraRotate>();
        ASSERT_NE(pad, nullptr);
        view = Player::instance->freeLookCamera.get();
        ASSERT_NE(view, nullptr);
    }
    engine::Input& input() { return world().System<engine::Input>(); }
    engine::Vector2 Centre() const { return pad->background->ScreenRect().center(); }
    // Half the width, so a deflection of 1 along x ends on the pad's edge. A pad of width 0 has
    // radius 0, and every deflection then lands on the centre.
    float Radius() const { return pad->background->size.x * 0.5f; }
    // A finger on the pad's centre, then at `deflection` (in radii) from it.
    void Press(engine::Vector2 deflection) {
        // Down and move get a frame each, so the pad first takes hold of the finger and then sees
        // it move. The move's frame already turns the camera one step before this returns.
        input().InjectPointerDown(kFinger, Centre());
        Frames(1);
        input().InjectPointerMove(kFinger, Centre() + deflection * Radius());
        Frames(1);
    }
    void Release() {
        input().InjectPointerUp(kFinger, Centre());
        Frames(1);
    }

    CameraRotate* pad = nullptr;
    engine::FreeLookCamera* view = nullptr;
};

TEST_F(CameraComponents, HoldingThePadTurnsTheCameraEveryFrameUntilTheRelease) {
    Press({1.0f, 0.0f});
    EXPECT_TRUE(pad->camRotate);
    EXPECT_FLOAT_EQ(pad->input.x, 1.0f);
    // Read after Press, so the step made in the move's own frame is already included and the
    // difference below covers just the 30 held frames.
    const float before = view->xAxis.value;
    // Held still: the last deflection keeps turning the camera, a step per frame.
    Frames(30);
    EXPECT_NEAR(view->xAxis.value - before, 30.0f * pad->CamRotateSpeed, 1e-3f);
    EXPECT_TRUE(pad->positionGlow[2]->activeSelf());
    Release();
    const float released = view->xAxis.value;
    Frames(10);
    EXPECT_FALSE(pad->camRotate);
    EXPECT_EQ(view->xAxis.value, released);
    EXPECT_EQ(pad->input, engine::Vector2(0.0f));
    for (const auto& glow : pad->positionGlow)
        EXPECT_FALSE(glow->activeSelf());
}

TEST_F(CameraComponents, DownwardTiltsTheCameraUpTheOrbitWithinItsRange) {
    view->yAxis.value = 0.5f;
    Press({0.0f, -1.0f});
    Frames(5);
    // The move's own frame and five more.
    EXPECT_NEAR(view->yAxis.value, 0.5f + 6.0f * pad->CamRotateSpeed * 0.02f, 1e-3f);
    // At 0.02 of CamRotateSpeed per frame, 600 frames ask for 12 times that speed. The axis has to
    // stop at exactly 1 instead of passing it or wrapping round.
    Frames(600);
    EXPECT_EQ(view->yAxis.value, 1.0f);
    Release();
}

TEST_F(CameraComponents, ADeflectionWithinTheDeadZoneTurnsNothing) {
    const float before = view->xAxis.value;
    // Half the dead zone, given in radii. The pad still counts as held, so camRotate is true while
    // the axis stays put.
    Press({pad->deadZone * 0.5f, 0.0f});
    Frames(20);
    EXPECT_TRUE(pad->camRotate);
    EXPECT_EQ(view->xAxis.value, before);
    Release();
}

// No release comes to a pad that is hidden while held: it lets go itself.
TEST_F(CameraComponents, APadHiddenWhileHeldStopsTurning) {
    Press({1.0f, 0.0f});
    pad->gameObject().SetActive(false);
    const float hidden = view->xAxis.value;
    Frames(10);
    EXPECT_EQ(view->xAxis.value, hidden);
    EXPECT_FALSE(pad->camRotate);
    // The finger was never lifted, so this checks that showing the pad again does not take up the
    // old hold.
    pad->gameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(view->xAxis.value, hidden);
}

TEST_F(CameraComponents, APadOfNoSizeGivesNoInput) {
    // The radius becomes 0 with the size, so the finger's offset is 0 and dividing it by the size
    // would give 0/0. A NaN would then stay in the axis for good, which is why the value is tested
    // for being finite.
    pad->background->size = engine::Vector2(0.0f);
    const float before = view->xAxis.value;
    Press({1.0f, 0.0f});
    Frames(5);
    EXPECT_TRUE(std::isfinite(view->xAxis.value));
    EXPECT_EQ(view->xAxis.value, before);
    Release();
}

TEST_F(CameraComponents, AFrontCameraSilencesThePlayListenerWhileItIsOn) {
    engine::AudioListener* listener = Player::instance->mainCam->GetComponent<engine::AudioListener>();
    ASSERT_NE(listener, nullptr);
    engine::GameObject& front = *Player::instance->frontCamera.front();
    EXPECT_TRUE(listener->listening());
    front.SetActive(true);
    // No frame runs between the switch and the check: the listener has to change at once, in both
    // directions.
    EXPECT_FALSE(listener->listening());
    front.SetActive(false);
    EXPECT_TRUE(listener->listening());
}

// The zoom runs on real time: a cinematic that stops the clock still closes in.
TEST_F(CameraComponents, AFrontCameraZoomsInOnRealTime) {
    engine::GameObject& front = *Player::instance->frontCamera.front();
    const VcamZoomIn& zoom = *front.GetComponent<VcamZoomIn>();
    engine::VirtualCamera& lens = *front.GetComponent<engine::VirtualCamera>();
    engine::Time::SetTimeScale(0.0f);
    front.SetActive(true);
    Frames(1);
    // After one frame the zoom is under way but not done. The upper bound allows equality because
    // that first frame may still show the start value.
    EXPECT_GT(lens.lens.fieldOfView, zoom.targetFOV);
    EXPECT_LE(lens.lens.fieldOfView, zoom.startFOV);
    // The length in frames at 60 a second. The cast drops any fraction, and two extra frames make
    // up for it.
    Frames(static_cast<int>(zoom.zoominTime * 60.0f) + 2);
    EXPECT_FLOAT_EQ(lens.lens.fieldOfView, zoom.targetFOV);
    front.SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraComponents, ASlideZoomMovesItsObjectAlongXFromStartToTarget) {
    engine::GameObject& slide = world().CreateGameObject("Slide");
    // Kept off while the component is added and its fields are set, so the switch-on starts the
    // slide from these values and not from the defaults.
    slide.SetActive(false);
    VcamZoomIn& zoom = slide.AddComponent<VcamZoomIn>();
    zoom.moveX = true;
    zoom.startFOV = -3.0f;
    zoom.targetFOV = 5.0f;
    zoom.zoominTime = 1.0f;
    slide.transform().SetLocalPosition({0.0f, 2.0f, 1.0f});
    slide.SetActive(true);
    // Before any frame has run, the switch-on alone has moved x from 0 to -3. With moveX set, the
    // FOV fields act as x positions, and y and z keep their values.
    EXPECT_EQ(slide.transform().localPosition(), engine::Vector3(-3.0f, 2.0f, 1.0f));
    Frames(62);
    EXPECT_EQ(slide.transform().localPosition(), engine::Vector3(5.0f, 2.0f, 1.0f));
}

TEST_F(CameraComponents, TheShadowLightFollowsTheMage) {
    const FollowPlayer* light = world().FindObjectOfType<FollowPlayer>();
    ASSERT_NE(light, nullptr);
    Player::instance->transform().SetPosition({12.0f, 0.0f, -4.0f});
    Frames(1);
    EXPECT_EQ(light->transform().position(), engine::Vector3(12.0f, 0.0f, -4.0f) + light->distance);
}

}  // namespace
