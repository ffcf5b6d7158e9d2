#include "game/core/scene/DisableEventListner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

// A delayed call, not a routine: an early hide must not leave the clock stopped.
void DisableEventListner::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
    const engine::Ref<DisableEventListner> self(this);
    engine::Tween::DelayedCall(disableDelay, [self] {
        if (DisableEventListner* overlay = self.get()) overlay->End();
    }).SetRealTime();
}

// The clock runs again unless a panel that holds it is open.
void DisableEventListner::End() {
    disableEvent.Invoke();
    gameObject().SetActive(false);
    if (UIManager::instance != nullptr) {
        UIManager::instance->ResumeClock();
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
}

void DisableEventListner::DisappearNameText() {
    if (UIManager::instance != nullptr && UIManager::instance->playerNameText) {
        if (engine::Transform* banner = UIManager::instance->playerNameText->transform().parent())
            banner->gameObject().SetActive(false);
    }
    if (Player::instance == nullptr) return;
    for (const engine::Ref<engine::GameObject>& camera : Player::instance->frontCamera)
        ShowObject(camera, false);
}
