/*
 * Shows and pays one day's reward from two pieces of the record: the count of days reached and a
 * taken flag per day. Awake finds the child widgets that LookSpent greys, and OnEnable picks the
 * look. GetReward marks the day, grants it and saves in one call, while the button's press
 * animation runs on separately.
 */
#include "game/core/ui/DailyReward.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"

namespace {

// Null when there is no image, no child under it, or no Text on the first child.
engine::Text* LabelUnder(const engine::Image* image) {
    if (image == nullptr || image->transform().childCount() == 0) return nullptr;
    return image->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

}  // namespace

void DailyReward::Awake() {
    engine::Transform& own = transform();
    if (own.childCount() > 0) text = own.GetChild(0)->gameObject().GetComponent<engine::Text>();
    if (own.childCount() > 1) image = own.GetChild(1)->gameObject().GetComponent<engine::Image>();
}

// Day 1 is flag 0 and day 7 is flag 6. A flag list too short for the day reads as not taken.
bool DailyReward::Taken() const {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || !ValidDay()) return false;
    const auto index = static_cast<std::size_t>(indexNumber - 1);
    return index < record->getDailyReward.size() && record->getDailyReward[index];
}

bool DailyReward::Reached() const {
    const SaveManager* record = SaveManager::instance;
    return record != nullptr && ValidDay() && record->dailyReward >= indexNumber;
}

void DailyReward::OnEnable() {
    if (Taken()) LookSpent(true);
    // A day that is reached and not taken passes both tests, keeps its look and can be claimed.
    if (!Reached()) LookSpent(false);
}

// A spent or locked day: its own picture changes and its labels turn grey.
void DailyReward::LookSpent(bool readsGet) {
    if (engine::Image* own = GetComponent<engine::Image>()) own->sprite = GetSprite;
    if (image) image->color = engine::Color::gray;
    if (text) text->color = engine::Color::gray;
    if (engine::Text* label = LabelUnder(image.get())) {
        label->color = engine::Color::gray;
        if (readsGet) label->SetText("Get");
    }
}

void DailyReward::GetReward() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || !Claimable()) return;
    const auto index = static_cast<std::size_t>(indexNumber - 1);
    // Taken reads false past the end of the list, so Claimable alone does not protect the write
    // below.
    if (index >= record->getDailyReward.size()) return;
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Buy);
    // The press shows on the game clock; the reward does not wait for it.
    const engine::Ref<DailyReward> self(this);
    // Refs are tested in the callback because the objects may be gone when the tween ends.
    const engine::Ref<engine::Transform> button(transform());
    engine::Tween::Scale(button, pressScale, pressSeconds).OnComplete([self, button] {
        if (button) button->SetLocalScale(engine::Vector3(1.0f));
        if (self) self->LookSpent(false);
    });
    // The flag and the grant both come before Save, so one save covers them together.
    record->getDailyReward[index] = true;
    Grant();
    record->Save();
}

void DailyReward::Grant() {
    // GetReward has already checked the record.
    SaveManager& record = *SaveManager::instance;
    UIManager* hud = UIManager::instance;
    switch (indexNumber) {
        case 1:
            record.GetGold(goldReward);
            if (hud != nullptr) hud->RefreshGold();
            break;
        case 2:
            // Added in 64 bits, then capped: 2147483640 and 10 give 2147483647 instead of
            // overflowing.
            record.hpPotion = static_cast<int>(std::min<std::int64_t>(
                static_cast<std::int64_t>(record.hpPotion) + potionReward, INT32_MAX));
            if (hud != nullptr) hud->RefreshPotionText();
            break;
        case 3:
            record.AddBonusHp(hpReward);
            break;
        case 4:
            record.GuideMissile();
            break;
        case 5:
            // At the cap the day still counts as taken but adds nothing.
            if (record.shurikenAmount < SaveManager::kMaxShurikens) {
                ++record.shurikenAmount;
                record.AddShuriken(1);
            }
            break;
        case 6:
            record.PowerUp();
            break;
        case 7:
            // During fever the saved tiers are the lasting ones: the fever's end keeps the gift.
            for (int element = 0; element < MagicProgress::kElements; ++element) {
                MagicProgress::Tier(record, element) = MagicProgress::kMaxTier;
                if (record.fever) MagicProgress::SavedTier(record, element) = MagicProgress::kMaxTier;
            }
            if (hud != nullptr) hud->MagicRefresh();
            break;
        default:
            break;
    }
}
