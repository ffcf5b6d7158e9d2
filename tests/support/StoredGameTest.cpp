/*
 * Stores the record before the scene is built on the same directory.
 */
#include "support/StoredGameTest.hpp"

#include "game/core/SaveManager.hpp"

namespace testsupport {

void StoredGameTest::SetUp() {
    const int stage = StoredStage();
    StoreRecord(dir, [stage](SaveManager& record) { record.phase = stage; });
    game = std::make_unique<SceneWorld>(dir);
    game->Frames(1);
    // A fatal failure here makes gtest skip the test body.
    ASSERT_EQ(Clock(), 1.0f);
}

}  // namespace testsupport
