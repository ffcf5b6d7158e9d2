#include "support/StoredGameTest.hpp"

#include "game/core/SaveManager.hpp"

namespace testsupport {

void StoredGameTest::SetUp() {
    StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    game = std::make_unique<SceneWorld>(dir);
    game->Frames(1);
    ASSERT_EQ(Clock(), 1.0f);
}

}  // namespace testsupport
