/*
 * Stores a record with the tutorial ended, then starts a scene on it and fetches the raw pointers
 * again at each start.
 */
#include "support/LearningGameTest.hpp"

#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"

namespace testsupport {

void LearningGameTest::SetUp() {
    StoreRecord(dir, [this](SaveManager& stored) {
        stored.EndTutorial();
        EditRecord(stored);
    });
    Restart();
}

void LearningGameTest::Restart() {
    if (game) game->world().Quit();
    // Destroyed before the next is built; assignment alone would have both alive at once.
    game.reset();
    game = std::make_unique<SceneWorld>(dir, FixedCalendar(2025, 5, 5), "en");
    game->Frames(1);
    record = SaveManager::instance;
    hud = UIManager::instance;
}

void LearningGameTest::Seconds(float seconds) {
    game->Frames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
}

}  // namespace testsupport
