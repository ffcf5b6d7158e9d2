/*
 * Ties the tutorial's end to this object's switch-off. OnEnable places the tutorial boss here and
 * notes whether the record is at phase 0. OnDisable acts only on that note, ending the tutorial
 * and then sorting the bosses.
 */
#include "game/core/story/TutoEndBlackhole.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"

void TutoEndBlackhole::OnEnable() {
    if (tutoBoss) tutoBoss->transform().SetPosition(transform().position());
    const SaveManager* record = SaveManager::instance;
    // Once set, the flag holds until OnDisable uses it up.
    closingTutorial_ = closingTutorial_ || (record != nullptr && record->phase == 0);
}

// The tutorial ends first, so that whichever of the closing steps comes last, the stage-1 boss is on.
void TutoEndBlackhole::OnDisable() {
    if (!closingTutorial_) return;
    closingTutorial_ = false;
    SaveManager* record = SaveManager::instance;
    if (record != nullptr) record->EndTutorial();
    GameManager* registry = GameManager::instance;
    if (registry == nullptr || record == nullptr) return;
    for (const auto& boss : registry->bosses) {
        // The first sibling is passed over by this loop.
        if (boss && boss->transform().GetSiblingIndex() != 0) boss->SetActive(false);
    }
    if (engine::GameObject* boss = registry->BossOf(record->phase)) boss->SetActive(true);
}

void TutoEndBlackhole::VisitRefs(engine::RefVisitor& visit) {
    visit(tutoBoss);
}
