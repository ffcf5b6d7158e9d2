/*
 * Checks the wallet against a price, then plays a sound, pulses the pressed button, runs the
 * purchase on the SaveManager, counts it and redraws the gold. Potion and heart share Buy through
 * a member pointer; the shuriken has its own path because its operation takes the price and its
 * refusal is answered.
 */
#include "game/core/ui/Shop.hpp"

#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/PressPulse.hpp"
#include "game/core/ui/UIManager.hpp"

namespace {

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

void RefreshGold() {
    if (UIManager::instance != nullptr) UIManager::instance->RefreshGold();
}

}  // namespace

void Shop::BuyPotion() {
    if (SaveManager::instance != nullptr) Buy(SaveManager::instance->potionPrice, potion, &SaveManager::BuyPotion);
}

void Shop::BuyHeart() {
    if (SaveManager::instance != nullptr) Buy(SaveManager::instance->heartPrice, heart, &SaveManager::BuyHeart);
}

// Every purchase stores the record inside its economy operation, so a quit right after keeps it. Too little
// gold for a potion or a heart does nothing.
void Shop::Buy(int price, const engine::Ref<engine::Transform>& button, void (SaveManager::*purchase)()) {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->Wallet() < price) return;
    PlayEffect(AudioManager::EffectClips::Buy);
    PressPulse(button);
    (record->*purchase)();
    ++purchases_;
    // Comes after the purchase, since the label reads the gold left in the record.
    RefreshGold();
}

void Shop::BuyShuriken() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // A wallet equal to the price is enough: at the default 5000, 4999 is refused and 5000 buys.
    if (record->Wallet() < shurikenPrice) {
        PlayEffect(AudioManager::EffectClips::InCorrect);
        PressPulse(shuriken);
        return;
    }
    PlayEffect(AudioManager::EffectClips::Buy);
    PressPulse(shuriken);
    record->BuyShurikenShop(shurikenPrice);
    ++purchases_;
    RefreshGold();
}
