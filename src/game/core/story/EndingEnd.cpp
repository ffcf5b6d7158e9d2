/*
 * Closes a finished run when its object is disabled: it raises the completion count, hides the
 * last boss, resets the record and sets the camera blend. Without a record none of this happens,
 * the blend included.
 */
#include "game/core/story/EndingEnd.hpp"

#include <limits>

#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"

void EndingEnd::OnDisable() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // The reset stores the record, the raised count with it.
    if (record->completeCount < std::numeric_limits<int>::max()) ++record->completeCount;
    if (lastBoss) lastBoss->SetActive(false);
    record->DieInit();
    if (GameManager::instance != nullptr && GameManager::instance->brain) {
        GameManager::instance->brain->defaultBlend = blendSeconds;
    }
}

void EndingEnd::VisitRefs(engine::RefVisitor& visit) {
    visit(lastBoss);
    visit(image);
}
