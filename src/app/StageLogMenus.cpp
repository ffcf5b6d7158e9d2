/*
 * Finds menu events by comparing the save record, shop, device share list and two HUD panels with
 * the values kept in menus_ from the previous look. Each difference becomes a line through Print,
 * and the new values then replace the old. While started_ is false the look mostly just fills
 * menus_, so that progress already in the save is not reported as news.
 */
#include <cstdio>

#include "app/StageLog.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/Shop.hpp"
#include "game/core/ui/UIManager.hpp"

namespace app {

namespace {

// Indexed in step with ReadSettings; the order must match there.
constexpr const char* kSettingNames[] = {"sound muted", "auto magic", "auto potion", "skill animation",
                                         "boss animation"};

void ReadSettings(const SaveManager& record, bool (&settings)[5]) {
    settings[0] = record.mute;
    settings[1] = record.autoMagic;
    settings[2] = record.autoPotion;
    settings[3] = record.seeSkillAction;
    settings[4] = record.bossAni;
}

}  // namespace

// Without a save record or a current world it returns early and leaves menus_ as it was, so the
// next look compares against the older values.
void StageLog::ObserveMenus() {
    const SaveManager* record = SaveManager::instance;
    engine::World* world = engine::World::Current();
    if (record == nullptr || world == nullptr) return;
    char text[96];
    MenusSeen& seen = menus_;
    for (std::size_t day = 0; day < record->getDailyReward.size(); ++day) {
        const bool taken = record->getDailyReward[day];
        // The size check skips days that the last look had no entry for. Index 0 prints as day 1.
        if (started_ && day < seen.daysTaken.size() && taken && !seen.daysTaken[day]) {
            std::snprintf(text, sizeof(text), "daily reward: day %zu claimed", day + 1);
            Print(text);
        }
    }
    seen.daysTaken = record->getDailyReward;

    const UIManager* hud = UIManager::instance;
    const Shop* shop = hud != nullptr && hud->shop ? hud->shop->gameObject().GetComponent<Shop>() : nullptr;
    const int purchases = shop != nullptr ? shop->purchases() : 0;
    // Several purchases between two looks give one line, which shows the resulting totals and not
    // the amounts bought.
    if (started_ && purchases > seen.purchases) {
        std::snprintf(text, sizeof(text), "shop purchase: gold %lld, potions %d, bonus hp %d, shurikens %d",
                      static_cast<long long>(record->Wallet()), record->hpPotion, record->addedHp,
                      record->shurikenAmount);
        Print(text);
    }
    seen.purchases = purchases;

    bool settings[5];
    ReadSettings(*record, settings);
    for (int i = 0; i < 5; ++i) {
        if (started_ && settings[i] != seen.settings[i]) {
            std::snprintf(text, sizeof(text), "setting %s %s", kSettingNames[i], settings[i] ? "on" : "off");
            Print(text);
        }
        seen.settings[i] = settings[i];
    }

    const std::size_t shares = GameServices::Of(*world).device().Shares().size();
    // Prints one line per new share and, unlike the other checks, does not wait for started_.
    for (; seen.shares < shares; ++seen.shares)
        Print("the share sheet opens");
    if (started_ && record->getShareBonus && !seen.shareBonus) Print("the share present is granted");
    seen.shareBonus = record->getShareBonus;

    // The panels are looked up by name only until started_ is set; later looks use the stored
    // references.
    if (!started_ && hud != nullptr) {
        if (const engine::Transform* quest = hud->transform().Find("QuestPanel")) seen.quest = quest->gameObject();
        if (const engine::Transform* cards = hud->transform().Find("CardCarousel")) seen.carousel = cards->gameObject();
    }
    const bool questOpen = seen.quest && seen.quest->activeInHierarchy();
    if (started_ && questOpen && !seen.questOpen) Print("the quest letter is read");
    seen.questOpen = questOpen;
    const bool carouselOpen = seen.carousel && seen.carousel->activeInHierarchy();
    if (started_ && carouselOpen != seen.carouselOpen) Print(carouselOpen ? "the card carousel opens" : "the card carousel closes");
    seen.carouselOpen = carouselOpen;
}

}  // namespace app
