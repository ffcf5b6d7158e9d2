/*
 * Requests a hit stop on switch-on, provided time runs at full speed.
 */
#include "game/magic/HitStop.hpp"

#include "engine/core/Time.hpp"
#include "game/core/GameManager.hpp"

void HitStop::OnEnable() {
    if (engine::Time::timeScale() < 1.0f || GameManager::instance == nullptr) return;
    GameManager::instance->HitStop(timer);
}
