/*
 * Reacts to its object closing by showing one dialogue, provided phase is 1 and fellowsAmount
 * holds no knight.
 */
#include "game/core/story/CallDialogue.hpp"

#include <algorithm>

#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"

void CallDialogue::OnDisable() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->phase != 1 || record->dialogue.empty()) return;
    const auto& bought = record->fellowsAmount;
    if (std::find(bought.begin(), bought.end(), SaveManager::kKnight) != bought.end()) return;
    // All are hidden first so that only the front one remains showing.
    for (const auto& dialogue : record->dialogue)
        ShowObject(dialogue, false);
    ShowObject(record->dialogue.front(), true);
}
