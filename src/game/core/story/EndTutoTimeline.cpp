/*
 * Hands the game over from the tutorial to normal play in one pass when its object is enabled,
 * then hides that object. The record, the HUD, the player and the registry are each tested
 * separately, so a missing one skips only the steps that need it.
 */
#include "game/core/story/EndTutoTimeline.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

void EndTutoTimeline::OnEnable() {
    SaveManager* record = SaveManager::instance;
    UIManager* hud = UIManager::instance;
    GameManager* registry = GameManager::instance;
    if (record != nullptr) record->EndTutorial();
    if (hud != nullptr) hud->ShowPlayerName(Localized::Text("초보 마도사", "Trainee Mage"), bannerSeconds);
    if (Player* mage = Player::instance) {
        if (mage->barrier) mage->barrier->SetActive(false);
        mage->SetEnabled(true);
    }
    if (registry != nullptr) {
        if (engine::GameObject* tutorialBoss = registry->BossOf(0)) tutorialBoss->SetActive(false);
        // Whether or not the black hole has gone yet, the stage's boss is in the field.
        if (record != nullptr) {
            // The phase is read after EndTutorial has run, so the boss is chosen for the stage the
            // record holds then.
            if (engine::GameObject* boss = registry->BossOf(record->phase)) boss->SetActive(true);
        }
        if (EnemySpawnPoints* spawner = registry->spawnPoints.get()) spawner->StartToSpawn();
    }
    if (hud != nullptr && hud->tutoBlur) hud->tutoBlur->SetActive(false);
    gameObject().SetActive(false);
}
