/*
 * Gives the label on this object the record's Japanese font when the language is Japanese;
 * otherwise nothing changes.
 */
#include "game/core/ui/CheckJapanFont.hpp"

#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"

void CheckJapanFont::OnEnable() {
    const SaveManager* record = SaveManager::instance;
    engine::Text* label = GetComponent<engine::Text>();
    if (record != nullptr && label != nullptr && record->language == SaveManager::Language::Japan)
        label->font = record->japanFont;
}
