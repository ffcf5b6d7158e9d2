/*
 * Writes one orbit's strength as a localized text when the label is enabled. The type picks both
 * the formula and the wording, and the level comes from the save record; a level that changes
 * while the label is shown appears at the next enable.
 */
#include "game/player/OrbitInfo.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/math/Format.hpp"
#include "game/core/SaveManager.hpp"

namespace {

struct Wording {
    const char* korean;
    const char* koreanUnit;
    const char* english;
    const char* englishUnit;
};

// Indexed by `Type`, so the rows must keep the enum's order.
const Wording kWordings[] = {
    {"딜레이 ", "초", "Cooldown ", "s"},
    {"초당 ", "회복", "recure ", "per second"},
    {"딜레이 ", "초", "Cooldown ", "s"},
    {"성공률 ", "%", "Success : ", "%"},
    {"딜레이 ", "초", "Cooldown ", "s"},
};

}  // namespace

void OrbitInfo::OnEnable() {
    const SaveManager* record = SaveManager::instance;
    engine::Text* label = orbitLevel.get();
    if (record == nullptr || label == nullptr) return;
    const auto index = static_cast<std::size_t>(type);
    const bool owned = index < record->orbits.size() && record->orbits[index];
    // An index past the ownership list counts as not owned, and one past the wording table also
    // shows the dash, so the lookup below stays in range.
    if (!owned || index >= std::size(kWordings)) {
        label->SetText("-");
        return;
    }
    // Wide enough for any stored level.
    const std::int64_t level = index < record->orbitLevel.size() ? std::max(0, record->orbitLevel[index]) : 0;
    const std::int64_t floor = minCooldown;
    std::int64_t value = level;
    // A Barrier at level 4 shows 10 - 4 = 6, a Ray at level 10 gives 0 and is raised to the floor,
    // and a Drain at level 3 shows 30.
    switch (type) {
        case Type::Attack: value = std::max(floor, 11 - level); break;
        case Type::Healer: value = level; break;
        case Type::Barrier: value = std::max(floor, 10 - level); break;
        case Type::Drain: value = level * 10; break;
        case Type::Ray: value = std::max(floor, 30 - 3 * level); break;
    }
    const Wording& words = kWordings[index];
    // Any language other than Korea gets the English words.
    const bool korean = record->language == SaveManager::Language::Korea;
    char text[96];
    std::snprintf(text, sizeof text, "%s%lld%s", korean ? words.korean : words.english, static_cast<long long>(value),
                  korean ? words.koreanUnit : words.englishUnit);
    label->SetText(text);
}
