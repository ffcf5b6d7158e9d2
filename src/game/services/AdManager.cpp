/*
 * Claims the single instance before the shared advert setup, and turns a granted kind into potions
 * or a bard's hint with its follow-up.
 */
#include "game/services/AdManager.hpp"

#include <string>

#include "game/core/Poet.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
    if (!ClaimInstance(instance, *this)) return;
    RewardedAdController::Awake();
}

void AdManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void AdManager::Grant(int kind) {
    if (kind == kPotion) {
        GrantPotions(true);
        return;
    }
    const int bard = ShowTreasureHint(kind);
    if (bard != 0) Poet::AfterHint(bard, false);
    // Kind 7 is bard 2 and sends "reward_poet2".
    if (bard != 0 && SaveManager::instance != nullptr)
        SaveManager::instance->AnalyticsEvent("reward_poet" + std::to_string(bard));
}
