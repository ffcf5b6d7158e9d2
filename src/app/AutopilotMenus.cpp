#include <array>
#include <string_view>
#include <vector>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/DailyReward.hpp"
#include "game/core/ui/Shop.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace app {

namespace {

constexpr float kPurchasePause = 90.0f;  // real seconds between two visits of the shop to buy
constexpr int kShopReserve = 1000;       // kept in the wallet beyond an item's price
constexpr float kSettingsAfter = 20.0f;  // real seconds of play before the round of the settings
constexpr float kLetterAfter = 30.0f;    // and before the quest letter is read
constexpr float kCarouselAfter = 40.0f;  // and before the card carousel is looked through
// Each toggle twice, so every setting is changed and stored and then put back; the share last.
constexpr std::array<std::string_view, 11> kSettingsRound = {
    "SoundButton",  "SoundButton",  "AutoMagicButton",  "AutoMagicButton",  "AutoPotionButton", "AutoPotionButton",
    "SeeAniButton", "SeeAniButton", "SeeBossAniButton", "SeeBossAniButton", "ShareButton"};

DailyReward* ClaimableDay(const engine::GameObject& panel, std::vector<DailyReward*>& days) {
    days.clear();
    panel.GetComponentsInChildren(days, true);
    for (DailyReward* day : days) {
        if (day->Claimable()) return day;
    }
    return nullptr;
}

}  // namespace

// A new day's reward: the daily button, the first day it can claim, then the close.
bool Autopilot::ClaimDailyReward() {
    const UIManager* ui = UIManager::instance;
    const engine::GameObject* panel = dailyPanel_.get();
    if (ui == nullptr || panel == nullptr) return false;
    DailyReward* day = ClaimableDay(*panel, days_);
    if (panel->activeInHierarchy()) {
        const engine::Button* button = day != nullptr ? day->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && Tap(*button)) return true;
        return TapClose(*panel);
    }
    if (day == nullptr || !ui->dailyRewardObject || ui->PausingPanelOpen() || drag_.step >= 0) return false;
    const engine::Button* opener = ui->dailyRewardObject->GetComponent<engine::Button>();
    return opener != nullptr && ui->dailyRewardObject->activeInHierarchy() && Tap(*opener);
}

// Now and then, with the wallet well above a price: the shop, one purchase, and the usual close.
bool Autopilot::BuyInShop(float now) {
    const UIManager* ui = UIManager::instance;
    const SaveManager* record = SaveManager::instance;
    if (ui == nullptr || record == nullptr || !ui->shop) return false;
    const engine::GameObject& panel = ui->shop->gameObject();
    const Shop* shop = panel.GetComponent<Shop>();
    if (shop == nullptr) return false;
    const std::int64_t wallet = record->Wallet();
    if (panel.activeInHierarchy()) {
        if (!buying_) return false;
        buying_ = false;
        const engine::Ref<engine::Transform>& item =
            wallet >= shop->shurikenPrice + kShopReserve
                ? shop->shuriken
                : (wallet >= record->heartPrice + kShopReserve ? shop->heart : shop->potion);
        const engine::Button* button = item ? item->gameObject().GetComponent<engine::Button>() : nullptr;
        return button != nullptr && Tap(*button);
    }
    buying_ = false;
    if (now < nextPurchase_ || wallet < record->potionPrice + kShopReserve || ui->PausingPanelOpen() || drag_.step >= 0)
        return false;
    if (Player::instance == nullptr || !Player::instance->isAlive) return false;
    nextPurchase_ = now + kPurchasePause;
    buying_ = TapNamed(ui->gameObject(), "ShopButton");
    return buying_;
}

// Once a game, past the tutorial: the settings button, the round of presses, and the back key closes.
bool Autopilot::ToggleSettings(float now) {
    const UIManager* ui = UIManager::instance;
    const SaveManager* record = SaveManager::instance;
    if (ui == nullptr || record == nullptr || !ui->setting) return false;
    const engine::GameObject& panel = ui->setting->gameObject();
    const auto steps = static_cast<int>(kSettingsRound.size());
    if (panel.activeInHierarchy()) {
        if (settingsStep_ < 0 || settingsStep_ >= steps) return false;
        if (TapNamed(panel, kSettingsRound[static_cast<std::size_t>(settingsStep_)])) ++settingsStep_;
        return true;
    }
    if (settingsStep_ >= 0 || record->phase < 1 || now < kSettingsAfter || ui->PausingPanelOpen() || drag_.step >= 0)
        return false;
    if (Player::instance == nullptr || !Player::instance->isAlive) return false;
    if (!TapNamed(ui->gameObject(), "SettingButton")) return false;
    settingsStep_ = 0;
    return true;
}

bool Autopilot::ReadQuestLetter(float now) {
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr) return false;
    for (const engine::Ref<engine::GameObject>* panel : {&questPanel_, &infoPanel_}) {
        if (*panel && (*panel)->activeInHierarchy()) return TapClose(**panel);
    }
    const engine::GameObject* letter = letter_.get();
    // A menu opens between two drags, never over one.
    if (letter == nullptr || now < kLetterAfter || !letter->activeInHierarchy() || ui->PausingPanelOpen() ||
        drag_.step >= 0)
        return false;
    const engine::Button* button = letter->GetComponent<engine::Button>();
    return button != nullptr && Tap(*button);
}

bool Autopilot::BrowseCarousel(float now) {
    const engine::GameObject* carousel = carousel_.get();
    const UIManager* ui = UIManager::instance;
    if (carousel == nullptr || ui == nullptr) return false;
    if (carousel->activeInHierarchy()) return TapNamed(*carousel, "BackButton");
    if (carouselSeen_ || now < kCarouselAfter || ui->PausingPanelOpen() || drag_.step >= 0) return false;
    if (!TapNamed(ui->gameObject(), "CarouselButton")) return false;
    carouselSeen_ = true;
    return true;
}

}  // namespace app
