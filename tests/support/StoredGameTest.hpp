#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "support/GameTestWorld.hpp"

namespace testsupport {

// The default scene on its stored road (stage 1 unless a test stores another, so the clock runs), one frame in.
class StoredGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    // The stage the stored record holds.
    virtual int StoredStage() const { return 1; }

    engine::World& world() { return game->world(); }
    void Frames(int count) { game->Frames(count); }
    static float Clock() { return engine::Time::timeScale(); }

    TempDataDir dir;
    std::unique_ptr<SceneWorld> game;
};

}  // namespace testsupport
