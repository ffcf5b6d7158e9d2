/*
 * Fills a label once per enabling from the record, the player or the cooldown tables. OnEnable
 * picks by infoType: health and attack are written directly, and other values become an element
 * index for Cooldown. A missing record or label leaves the text as it was.
 */
#include "game/core/ui/InfoText.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Format.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Database.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"

namespace {

// In the order of InfoType from Fire on, because OnEnable turns the type into an index here.
constexpr std::vector<float> Database::*kTimers[MagicProgress::kElements] = {
    &Database::fireTimer, &Database::iceTimer, &Database::windTimer, &Database::lightningTimer,
    &Database::blackholeTimer};

// The manual cooldown outside fever: the tier's table entry less the tier for each upgrade level. A stored
// tier past the table reads its last entry.
std::string Cooldown(SaveManager& record, int element) {
    const int tier = std::clamp(MagicProgress::LastingTier(record, element), 0, MagicProgress::kMaxTier);
    // A dash stands for a magic at tier 0, and below for a missing or empty table.
    if (tier == 0) return "-";
    const Database* tables = Database::instance;
    const std::vector<float>* table = tables != nullptr ? &(tables->*kTimers[element]) : nullptr;
    if (table == nullptr || table->empty()) return "-";
    const float entry = (*table)[static_cast<std::size_t>(std::min<int>(tier - 1, static_cast<int>(table->size()) - 1))];
    const int level = std::clamp(MagicProgress::Level(record, element), 0, SaveManager::kMaxLevel);
    // An entry of 20 at tier 2 and level 3 gives 20 - 6 = 14.
    const std::string value = engine::FormatFloat(entry - static_cast<float>(tier * level));
    return std::string(Localized::Text("쿨타임 : ", "Cooldown : ")) + value + Localized::Text("초", "s");
}

}  // namespace

void InfoText::OnEnable() {
    SaveManager* record = SaveManager::instance;
    engine::Text* label = GetComponent<engine::Text>();
    if (record == nullptr || label == nullptr) return;
    switch (infoType) {
        case InfoType::HP:
            if (Player::instance != nullptr) label->SetText(engine::FormatFloat(Player::instance->currentHp));
            return;
        case InfoType::Attack:
            // Widened first, so a power near the int limit cannot overflow.
            label->SetText(engine::FormatInt(static_cast<std::int64_t>(record->power) + 10));
            return;
        default: {
            // Thunder is 5 and Fire is 2, so element 3 reads lightningTimer.
            const int element = static_cast<int>(infoType) - static_cast<int>(InfoType::Fire);
            if (element >= 0 && element < MagicProgress::kElements) label->SetText(Cooldown(*record, element));
        }
    }
}
