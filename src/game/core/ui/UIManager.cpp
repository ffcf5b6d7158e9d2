#include "game/core/ui/UIManager.hpp"

#include "game/core/SingleInstance.hpp"

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
    ClaimInstance(instance, *this);
}

void UIManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void UIManager::VisitRefs(engine::RefVisitor& visit) {
    visit(buttonTuto);
    visit.Each(disableTuto);
    visit(useMagic);
    visit(rideButton);
    visit(flyButton);
    visit(dailyRewardObject);
}

// Not built yet: the label and bar tweens of the HUD.
void UIManager::RefreshHP() {}
void UIManager::RefreshGold() {}
void UIManager::RefreshKillCount() {}
// Not built yet: MagicSlot::MagicInit on every HUD slot.
void UIManager::MagicRefresh() {}
void UIManager::RefreshRoulletAmountText() {}
