/*
 * Lets the autopilot play a stored stage 1 until it has held the camera pad and let it go once,
 * adding up the pad's turn for each held frame. The camera's real change of angle is then compared
 * with that sum, and a further second of play must leave the angle alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autopilot.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/CameraRotate.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr int kSecond = 60;  // frames

// The autopilot turns the play camera with the pad by touch: each held frame turns the follow camera by
// the pad's deflection, and the turning stops with the release.
TEST(CameraPad, TheAutopilotTurnsTheCameraWithThePadByTouch) {
    testsupport::TempDataDir dir;
    testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    testsupport::SceneWorld game(dir);
    std::ostringstream out;
    app::Autopilot pilot(game.world(), out);
    const CameraRotate* pad = game.world().FindObjectOfType<CameraRotate>();
    ASSERT_NE(pad, nullptr);
    const engine::FreeLookCamera& view = *Player::instance->freeLookCamera;

    int turnedFrames = 0;
    float expected = 0.0f;
    float start = 0.0f;
    bool released = false;
    for (int i = 0; i < 90 * kSecond && !released; ++i) {
        const bool held = pad->camRotate;
        if (!held) start = view.xAxis.value;
        pilot.Step();
        if (pad->camRotate) {
            // On the first held frame the step has already turned the camera, so that frame's turn
            // is taken off again: an axis at 12 after a turn of 2 started from 10.
            if (!held) start = view.xAxis.value - pad->input.x * pad->CamRotateSpeed;
            expected += pad->input.x * pad->CamRotateSpeed;
            ++turnedFrames;
        }
        // True just on the step that ends a hold, which also ends the loop.
        released = held && !pad->camRotate;
    }
    ASSERT_TRUE(released);
    EXPECT_GE(turnedFrames, 30);
    EXPECT_GT(expected, 0.0f);
    EXPECT_NEAR(view.xAxis.value - start, expected, 1e-2f);
    const float after = view.xAxis.value;
    for (int i = 0; i < kSecond; ++i)
        pilot.Step();
    EXPECT_EQ(view.xAxis.value, after);
}

}  // namespace
