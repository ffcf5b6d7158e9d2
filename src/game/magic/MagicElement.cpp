/*
 * Answers questions about a magic element by turning its type into an index into parallel arrays.
 * Some arrays hold fixed values, others hold member pointers into the save record and the
 * database, so tiers, levels and tables are read afresh at each call. Cooldown combines these
 * lookups, and the rest stand alone. All the arrays have to keep the order of MagicType, or one
 * element would get another's values.
 */
#include "game/magic/MagicElement.hpp"

#include <algorithm>
#include <cstddef>

#include "game/core/Database.hpp"
#include "game/core/SaveManager.hpp"

namespace {

constexpr int kElements = 5;
constexpr int kLightningTreasureBox = 3;  // the fourth box shortens the hand-cast lightning
constexpr float kLightningTreasureSeconds = 2.0f;

// Seconds during fever: `manual` for a cast by hand, `automatic` for the other kind.
struct FeverCooldown {
    float manual;
    float automatic;
};

// In MagicType order.
constexpr FeverCooldown kFeverCooldowns[kElements] = {
    {9.0f, 3.0f}, {13.0f, 4.0f}, {30.0f, 23.0f}, {4.0f, 2.0f}, {10.0f, 6.0f},
};

// In MagicType order, tiers 1 to 3; the tier-3 wind spawns nothing.
constexpr const char* kPoolTags[kElements][MagicElement::kMaxTier] = {
    {"Lv1_Fire", "Lv2_FireExplosion", "Lv3_Fire"}, {"Lv1_IceExplosion", "Lv2_Frost", "Lv3_FrostCast"},
    {"Lv1_WindExplosion", "Lv2_Wind", nullptr},    {"Lv1_Lightning", "Lv2_Lightning", "Lv3_Lightning"},
    {"Gravity", "Gravity", "BlackHole"},
};

// The element table, in MagicType order.
constexpr int SaveManager::*kTierFields[kElements] = {&SaveManager::fire, &SaveManager::ice, &SaveManager::wind,
                                                      &SaveManager::lightning, &SaveManager::blackhole};
// Pointers to members, not values: they are applied to whichever record is current when a lookup
// runs.
constexpr int SaveManager::*kLevelFields[kElements] = {&SaveManager::fireLevel, &SaveManager::iceLevel,
                                                       &SaveManager::windLevel, &SaveManager::lightningLevel,
                                                       &SaveManager::blackholeLevel};
constexpr std::vector<float> Database::*kCooldownTables[kElements] = {&Database::fireTimer, &Database::iceTimer,
                                                                      &Database::windTimer, &Database::lightningTimer,
                                                                      &Database::blackholeTimer};
constexpr std::vector<float> Database::*kScaleTables[kElements] = {&Database::fireScale, &Database::iceScale,
                                                                   &Database::windScale, &Database::lightningScale,
                                                                   &Database::blackholeScale};

// A type outside the table falls back to the first element, so the array reads below stay in
// bounds.
int Index(MagicSlot::MagicType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kElements ? index : 0;
}

bool TreasureFound(const SaveManager& record, int box) {
    return box < static_cast<int>(record.findedTreasurebox.size()) &&
           record.findedTreasurebox[static_cast<std::size_t>(box)];
}

}  // namespace

// Returned as recorded, without a clamp, unlike Level. Code that uses it as an index has to limit
// it, as Cooldown, TableAt and PoolTag do.
int MagicElement::Tier(MagicSlot::MagicType type) {
    const SaveManager* record = SaveManager::instance;
    return record != nullptr ? record->*kTierFields[Index(type)] : 0;
}

int MagicElement::Level(MagicSlot::MagicType type) {
    const SaveManager* record = SaveManager::instance;
    return record != nullptr ? std::clamp(record->*kLevelFields[Index(type)], 0, kMaxLevel) : 0;
}

// The pointer leads into the database itself: the caller does not own it and should not keep it
// beyond the database's life.
const std::vector<float>* MagicElement::CooldownTable(MagicSlot::MagicType type) {
    const Database* data = Database::instance;
    return data != nullptr ? &(data->*kCooldownTables[Index(type)]) : nullptr;
}

const std::vector<float>* MagicElement::ScaleTable(MagicSlot::MagicType type) {
    const Database* data = Database::instance;
    return data != nullptr ? &(data->*kScaleTables[Index(type)]) : nullptr;
}

// A null table, a negative index and an index past the end all give the fallback, so callers can
// pass a tier unchecked.
float MagicElement::TableAt(const std::vector<float>* table, int index, float fallback) {
    if (table == nullptr || index < 0 || index >= static_cast<int>(table->size())) return fallback;
    return (*table)[static_cast<std::size_t>(index)];
}

float MagicElement::Cooldown(MagicSlot::MagicType type, bool automatic) {
    const SaveManager* record = SaveManager::instance;
    // Fever replaces the whole calculation: tier, level and treasure play no part in it.
    if (record != nullptr && record->fever) {
        const FeverCooldown& fever = kFeverCooldowns[Index(type)];
        return automatic ? fever.automatic : fever.manual;
    }
    const int tier = std::min(Tier(type), kMaxTier);
    // Each level takes a whole tier's worth of seconds off.
    const int reduction = tier * Level(type);
    // At tier 2 and level 3 the second entry is read and 2 * 3 = 6 seconds come off, so 20 becomes
    // 14. A hand-cast lightning with the treasure then drops to 12. At tier 0 the index is -1,
    // which gives the fallback 0 with nothing to take off.
    float seconds = TableAt(CooldownTable(type), tier - 1, 0.0f) - static_cast<float>(reduction);
    if (!automatic && type == MagicSlot::MagicType::Lightning && record != nullptr &&
        TreasureFound(*record, kLightningTreasureBox)) {
        seconds -= kLightningTreasureSeconds;
    }
    return seconds;
}

// Starts 20 above the aimed point and 30 to the side on both ground axes, so the path down to it
// is slanted.
engine::Vector3 MagicElement::MeteorStart(const engine::Vector3& aimed) {
    return aimed + engine::Vector3(30.0f, 20.0f, 30.0f);
}

// Null means there is nothing to spawn, either because the tier lies outside 1 to kMaxTier or
// because the table has no tag there, as for wind at tier 3. Callers have to test for it.
const char* MagicElement::PoolTag(MagicSlot::MagicType type, int tier) {
    if (tier < 1 || tier > kMaxTier) return nullptr;
    return kPoolTags[Index(type)][tier - 1];
}
