/*
 * Looks up the object's own Text component at Start and, for a Korean player, gives it the line at
 * indexNumber from korUI or kor; a missing object or an index out of range leaves the text alone.
 */
#include "game/core/ui/TextLoadFromStorage.hpp"

#include "game/core/DialogueStorage.hpp"
#include "game/core/SaveManager.hpp"

void TextLoadFromStorage::Start() {
    textLabel = GetComponent<engine::Text>();
    const SaveManager* record = SaveManager::instance;
    const DialogueStorage* storage = DialogueStorage::instance;
    if (!textLabel || record == nullptr || storage == nullptr || record->language != SaveManager::Language::Korea)
        return;
    const DialogueObject* lines = (isUI ? storage->korUI : storage->kor).get();
    if (lines == nullptr || indexNumber < 0 || indexNumber >= static_cast<int>(lines->str.size())) return;
    textLabel->SetText(lines->str[static_cast<std::size_t>(indexNumber)]);
}
