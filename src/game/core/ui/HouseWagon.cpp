/*
 * Offers a roulette spin while the player is close. Update shows or hides the button from near and
 * RouletteOpen, and Roullet either takes the price and opens the roulette or explains the refusal
 * in two timed lines.
 */
#include "game/core/ui/HouseWagon.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace {

bool RouletteOpen() {
    const UIManager* ui = UIManager::instance;
    return ui != nullptr && ui->roullet && ui->roullet->gameObject().activeInHierarchy();
}

}  // namespace

bool HouseWagon::near() const {
    const Player* mage = Player::instance;
    // Both sides are squared: a dis of 25 means closer than 5 units, with 5 itself outside.
    return mage != nullptr &&
           engine::SqrDistance(mage->transform().position(), transform().position()) < dis;
}

void HouseWagon::Update() {
    const bool shown = near() && !RouletteOpen();
    // Touches the button only when its state has to change.
    if (button && button->activeSelf() != shown) button->SetActive(shown);
}

// Off with its wagon: the tutorial and the run's end hide the wagons.
void HouseWagon::OnDisable() {
    ShowObject(button, false);
}

void HouseWagon::Roullet() {
    SaveManager* record = SaveManager::instance;
    UIManager* ui = UIManager::instance;
    if (record == nullptr || ui == nullptr) return;
    if (record->gold >= price) {
        ShowObject(button, false);
        record->gold -= price;
        ++spinsSold_;
        ui->RefreshGold();
        ui->ShowRoullet(false);
        return;
    }
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::InCorrect);
    ui->ShowDescText(Localized::Text("골드가 부족합니다.", "need more gold."), clearAfter);
    // With the default times the hint takes over the line after 3 s and, with the clear at 9 s,
    // stays for 6. The callback holds the label and not the wagon, so it does not depend on the
    // wagon still being there.
    engine::Tween::DelayedCall(hintAfter, [label = ui->descText] {
        if (label) {
            label->SetText(Localized::Text("피버타임을 이용하면 빠르게 골드를 획득할 수 있습니다.",
                                           "You can make money quickly using Fever time.",
                                           "Fever timeでゴルドーを早く獲得できます"));
        }
    }).SetRealTime();
}
