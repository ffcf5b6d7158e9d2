#include "game/core/ui/UIManager.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/player/Player.hpp"

UIManager* UIManager::instance = nullptr;

namespace {

template <class Number>
void ShowNumber(const engine::Ref<engine::Text>& label, Number value) {
    if (!label) return;
    engine::FormatBuffer buffer;
    label->SetText(engine::FormatInt(value, buffer));
}

constexpr float kBarSeconds = 0.25f;

engine::TweenHandle FillTo(const engine::Ref<engine::Image>& bar, float fill) {
    return engine::Tween::To(
        bar, [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar](float value) {
            if (bar) bar->SetFillAmount(value);
        },
        fill, kBarSeconds);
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
    visit(descText);
    visit(dieInfo);
    visit(setting);
    visit.Each(slots);
    visit(magicNameText);
    visit(magicDescText);
    visit(selectMagic);
}

// The bars follow on the game clock, the trailing one after the live one; the label does not wait.
void UIManager::RefreshHP() {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    if (record == nullptr || mage == nullptr) return;
    const int maximum = record->addedHp + 100;

    // Not built yet: the label reveals its new text over 0.25 s of real time; it is written at once.
    if (hpText) {
        engine::FormatBuffer current;
        engine::FormatBuffer full;
        const std::string_view currentText = engine::FormatFloat(mage->currentHp, current);
        const std::string_view fullText = engine::FormatInt(maximum, full);
        char label[2 * engine::kFormatBufferSize + 4];
        const int length = std::snprintf(label, sizeof(label), "%.*s / %.*s", static_cast<int>(currentText.size()),
                                         currentText.data(), static_cast<int>(fullText.size()), fullText.data());
        if (length > 0) hpText->SetText(std::string_view(label, static_cast<std::size_t>(length)));
    }

    if (!hpBar) return;
    const float fill = maximum != 0 ? mage->currentHp / static_cast<float>(maximum) : 0.0f;
    engine::Tween::KillAll(hpBar);
    FillTo(hpBar, fill).OnComplete([trailing = hpBar2, fill] {
        if (trailing) FillTo(trailing, fill);
    });
}

void UIManager::RefreshGold() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || !goldText) return;
    engine::Tween::KillAll(goldText);
    ShowNumber(goldText, static_cast<std::int64_t>(record->gold) + record->buyGold);
}

void UIManager::RefreshKillCount() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    ShowNumber(killCountText, static_cast<std::int64_t>(record->killBonus) - record->killCount);
}

void UIManager::MagicRefresh() {
    for (const engine::Ref<MagicSlot>& slot : slots) {
        if (slot) slot->MagicInit();
    }
}

void UIManager::RefreshRoulletAmountText() {
    if (SaveManager::instance != nullptr) ShowNumber(roulletAmountText, SaveManager::instance->roulletAmount);
}

// Not built yet: the banner's pop-in and its timed hide.
void UIManager::ShowBossClearText() {}

void UIManager::ShowRoullet(bool isRoulletADActive) {
    showRoulletAd = isRoulletADActive;
    // Not built yet: the roulette panel, which stops the clock while it is open.
}

// Not built yet: the potion label's scrambling tween to the record's potion count.
void UIManager::RefreshPotionText() {}

// Not built yet: the crystal label's scrambling tween to the record's crystal count.
void UIManager::RefreshCrystal() {}

void UIManager::StopAutoMove() {
    if (Player::instance != nullptr) Player::instance->AutoMoveOff();
}
