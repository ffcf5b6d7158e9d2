/*
 * Runs the game twice on one data directory: the first run must store nothing until phase 1 is
 * saved, and the second must bring that record back. The two runs share just the directory and the
 * copied `id`, so what the second one finds came through the store.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::TempDataDir;

TEST(Startup, ANewGameIsStoredOnceTheFirstStageBeginsAndComesBackOnTheNextStart) {
    TempDataDir dir;
    std::string id;
    {
        // The inner block destroys this game before the next one is built on the same directory.
        SceneWorld game(dir);
        game.Frames(30);
        ASSERT_NE(SaveManager::instance, nullptr);
        EXPECT_EQ(SaveManager::instance->phase, 0);
        // The clock stands still in phase 0; the second run, in phase 1, must have it at 1.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(GameManager::instance->bosses[0]->activeSelf());
        EXPECT_FALSE(GameServices::Of(game.world()).saveStore()->Exists("data"));

        id = SaveManager::instance->id;
        SaveManager::instance->phase = 1;
        SaveManager::instance->Save();
        EXPECT_TRUE(GameServices::Of(game.world()).saveStore()->Exists("data"));
        game.Frames(30);
        game.world().Quit();
    }

    SceneWorld again(dir);
    again.Frames(30);
    const SaveManager& record = *SaveManager::instance;
    EXPECT_EQ(record.phase, 1);
    EXPECT_EQ(record.id, id);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Player::instance->transform().position(), GameManager::instance->humanStartPosition->position());
    EXPECT_FALSE(GameManager::instance->bosses[0]->activeSelf());
    EXPECT_TRUE(GameManager::instance->bosses[1]->activeSelf());
    EXPECT_TRUE(record.poets->activeSelf());
    EXPECT_TRUE(record.treasures->activeSelf());
}

}  // namespace
