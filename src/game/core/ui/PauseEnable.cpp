/*
 * Stops the game clock and the player's animation while enabled. Each panel adds itself to a
 * shared count in UIManager and takes itself off on closing.
 */
#include "game/core/ui/PauseEnable.hpp"

#include "engine/core/Time.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace {

void SetMageSpeed(float speed) {
    if (Player::instance != nullptr && Player::instance->ani) Player::instance->ani->speed = speed;
}

}  // namespace

void PauseEnable::OnEnable() {
    if (UIManager::instance != nullptr) ++UIManager::instance->openPauseEnables;
    engine::Time::SetTimeScale(0.0f);
    SetMageSpeed(0.0f);
}

void PauseEnable::OnDisable() {
    UIManager* hud = UIManager::instance;
    if (hud == nullptr) return;
    if (hud->openPauseEnables > 0) --hud->openPauseEnables;
    // Comes after the decrement, so this panel is already off the count.
    if (hud->PausingPanelOpen()) return;
    engine::Time::SetTimeScale(1.0f);
    SetMageSpeed(1.0f);
}
