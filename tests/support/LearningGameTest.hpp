#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/GameTestWorld.hpp"

class SaveManager;
class UIManager;

namespace testsupport {

// The default scene in English on the record the tutorial's end stores (stage 1, nothing learned), as
// `edit` changes it, one frame in. Restart() starts the game again on what was stored.
class LearningGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    virtual void EditRecord(SaveManager&) {}
    void Restart();
    void Seconds(float seconds);

    TempDataDir dir;
    std::unique_ptr<SceneWorld> game;
    SaveManager* record = nullptr;
    UIManager* hud = nullptr;
};

}  // namespace testsupport
