#include "game/core/ui/UIManager.hpp"

#include <cstdint>

#include "engine/math/Format.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"

UIManager* UIManager::instance = nullptr;

namespace {

template <class Number>
void ShowNumber(const engine::Ref<engine::Text>& label, Number value) {
    if (!label) return;
    engine::FormatBuffer buffer;
    label->SetText(engine::FormatInt(value, buffer));
}

}  // namespace

void UIManager::Awake() {
    ClaimInstance(instance, *this);
}

void UIManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void UIManager::VisitRefs(engine::RefVisitor& visit) {
    visit(hpBar);
    visit(hpBar2);
    visit(goldText);
    visit(hpText);
    visit(killCountText);
    visit(buttonTuto);
    visit.Each(disableTuto);
    visit(useMagic);
    visit(roulletAmountText);
    visit(feverAdText);
    visit(autoMoveText);
    visit(rideButton);
    visit(flyButton);
    visit(teleport);
    visit(dailyRewardObject);
}

// Not built yet: the label tween to "current / maximum" and the two bar fills that follow it.
void UIManager::RefreshHP() {}

// Not built yet: the gold label's running tweens are stopped first.
void UIManager::RefreshGold() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    ShowNumber(goldText, static_cast<std::int64_t>(record->gold) + record->buyGold);
}

void UIManager::RefreshKillCount() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    ShowNumber(killCountText, static_cast<std::int64_t>(record->killBonus) - record->killCount);
}

// Not built yet: MagicSlot::MagicInit on every HUD slot.
void UIManager::MagicRefresh() {}

void UIManager::RefreshRoulletAmountText() {
    if (SaveManager::instance != nullptr) ShowNumber(roulletAmountText, SaveManager::instance->roulletAmount);
}
