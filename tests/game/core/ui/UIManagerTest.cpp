/*
 * Checks what RefreshHP does to the hit-point label and the two bars. The fixture builds a small
 * world by hand with a record, a mage and a HUD, and the tests change the mage's hit points,
 * refresh and let frames pass. The label changes without waiting for the clock, while hpBar moves
 * first and hpBar2 catches up, both in game time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::kFrameSeconds;

// A mage at 250 of 500 hit points and the HUD's hit-point label and bars, both bars full.
class HitPointDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginLoad();
        record = &world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
        mage = &world.CreateGameObject("Player").AddComponent<Player>();
        engine::GameObject& canvas = world.CreateGameObject("Canvas");
        hud = &canvas.AddComponent<UIManager>();
        // The label and bars are connected before EndLoad, so the HUD has them when its first
        // frame runs.
        hud->hpText = world.CreateGameObject("HpText", &canvas.transform()).AddComponent<engine::Text>();
        hud->hpBar = world.CreateGameObject("HpBar", &canvas.transform()).AddComponent<engine::Image>();
        hud->hpBar2 = world.CreateGameObject("HpBar2", &canvas.transform()).AddComponent<engine::Image>();
        world.EndLoad();
        world.Frame(kFrameSeconds);  // the record's first frame starts a new game and stops the clock
        engine::Time::SetTimeScale(1.0f);
        // With 400 added the label's maximum is 500, so 250 hit points are a fill of 0.5.
        record->addedHp = 400;
        mage->currentHp = 250.0f;
    }

    // Adds up frame times until the length is reached; rounding in the sum can add a frame, so the
    // tests leave some slack.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrameSeconds)
            world.Frame(kFrameSeconds);
    }

    engine::World world;
    SaveManager* record = nullptr;
    Player* mage = nullptr;
    UIManager* hud = nullptr;
};

// At 0.3 s the live bar has arrived and the trailing one is still on its way; by 0.6 s both stand
// at 250 / 500 = 0.5.
TEST_F(HitPointDisplay, TheTrailingBarFollowsOnceTheLiveBarArrives) {
    hud->RefreshHP();
    Seconds(0.3f);
    EXPECT_EQ(hud->hpText->text(), "250 / 500");
    EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 0.5f);
    EXPECT_GT(hud->hpBar2->fillAmount(), 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hud->hpBar2->fillAmount(), 0.5f);
}

TEST_F(HitPointDisplay, WhileTheClockStandsTheLabelChangesAndTheBarsWait) {
    engine::Time::SetTimeScale(0.0f);
    hud->RefreshHP();
    Seconds(1.0f);
    EXPECT_EQ(hud->hpText->text(), "250 / 500");
    EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(hud->hpBar2->fillAmount(), 1.0f);
    // No second refresh follows: the move asked for while the clock stood has to finish once it
    // runs.
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(hud->hpBar2->fillAmount(), 0.5f);
}

// The second refresh comes while the first move is under way. Both bars must end at 400 / 500 =
// 0.8, not at the first target of 0.5.
TEST_F(HitPointDisplay, ANewerRefreshReplacesTheBarsTarget) {
    hud->RefreshHP();
    Seconds(0.1f);
    mage->currentHp = 400.0f;
    hud->RefreshHP();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(hud->hpBar->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(hud->hpBar2->fillAmount(), 0.8f);
}

}  // namespace
