#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/Input.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// A restless player: random touches, drags and back presses all over the screen for a few minutes of
// play. Nothing may crash, and the managers must still be there at the end.
class Soak : public testsupport::StoredGameTest {};

TEST_F(Soak, RandomTouchesAndBackPressesForThreeMinutesOfPlay) {
    engine::Random dice(2024);
    engine::Input& input = world().System<engine::Input>();
    constexpr int kFrames = 60 * 180;
    bool pressed = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        const engine::Vector2 point(dice.Range(0.0f, 1280.0f), dice.Range(0.0f, 720.0f));
        const int roll = dice.Range(0, 100);
        if (!pressed && roll < 8) {
            input.InjectPointerDown(0, point);
            pressed = true;
        } else if (pressed && roll < 40) {
            input.InjectPointerMove(0, point);
        } else if (pressed && roll < 50) {
            input.InjectPointerUp(0, point);
            pressed = false;
        } else if (roll == 99) {
            input.InjectBackKey();
        }
        // Menus stop the clock; let it run again now and then so the field keeps moving.
        if (frame % 600 == 0) engine::Time::SetTimeScale(1.0f);
        Frames(1);
    }
    EXPECT_NE(SaveManager::instance, nullptr);
    EXPECT_NE(GameManager::instance, nullptr);
    EXPECT_NE(ObjectPooler::instance, nullptr);
    EXPECT_NE(Player::instance, nullptr);
}

}  // namespace
