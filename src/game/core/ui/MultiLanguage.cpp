/*
 * Swaps the label's text for the player's language. Korean keeps the scene text, Japanese also
 * changes the font, and whatever else is left gets English.
 */
#include "game/core/ui/MultiLanguage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"

void MultiLanguage::OnEnable() {
    const SaveManager* record = SaveManager::instance;
    engine::Text* label = GetComponent<engine::Text>();
    if (record == nullptr || label == nullptr || record->language == SaveManager::Language::Korea) return;
    if (record->language == SaveManager::Language::Japan) {
        label->font = record->japanFont;
        label->SetText(jap);
        return;
    }
    label->SetText(eng);
}
