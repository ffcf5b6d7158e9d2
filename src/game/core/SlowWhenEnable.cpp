/*
 * Acts on the global clock when enabled: with autoMagic on it only requests a brief hit stop,
 * otherwise it stops time and tweens the scale back to 1.
 */
#include "game/core/SlowWhenEnable.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"

namespace {

constexpr float kAutoMagicHitStop = 0.01f;

}  // namespace

void SlowWhenEnable::OnEnable() {
    if (SaveManager::instance != nullptr && SaveManager::instance->autoMagic) {
        if (GameManager::instance != nullptr) GameManager::instance->HitStop(kAutoMagicHitStop);
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    // Needs real time: at scale 0 a tween on game time would never advance.
    engine::Tween::Number(0.0f, 1.0f, slowTime, [](float scale) { engine::Time::SetTimeScale(scale); })
        .SetEase(engine::Ease::InOutExpo)
        .SetRealTime();
}
