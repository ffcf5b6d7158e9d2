/*
 * Sells the chosen companion for gold. Buy checks the wallet through Affordable, takes the price,
 * hires, then redraws the gold display. A short wallet ends it with a sound and no change.
 */
#include "game/core/ui/CompanionButton.hpp"

#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"

namespace {

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

}  // namespace

bool CompanionButton::Affordable() const {
    const SaveManager* record = SaveManager::instance;
    // A wallet equal to the price is enough; without a record nothing is affordable.
    return record != nullptr && record->Wallet() >= price;
}

void CompanionButton::Buy() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    if (!Affordable()) {
        PlayEffect(AudioManager::EffectClips::InCorrect);
        return;
    }
    PlayEffect(AudioManager::EffectClips::Buy);
    record->UseGold(price);
    switch (companion) {
        case Companion::Knight: record->BuyKnight(); break;
        case Companion::Archer: record->BuyArcher(); break;
        case Companion::Tinkerbell: record->BuyTinkerbell(); break;
    }
    // Last, so the display is redrawn after the price has been paid.
    if (UIManager::instance != nullptr) UIManager::instance->RefreshGold();
}
