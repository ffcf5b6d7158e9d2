/*
 * Drives the stage-1 HUD with injected pointer events and checks what each button leaves in the UI
 * manager, the saved record, the player and the engine clock. Touch finds a widget by name under a
 * parent, aims at the centre of its screen rectangle and taps there. Between taps, Seconds runs
 * frames to get past pop-ins and timed changes before a test looks at the outcome. UI and record
 * are reached through singletons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// The default scene on stage 1: every HUD button a finger can reach answers its touch.
class HudButtons : public testsupport::StoredGameTest {
protected:
    // Presses and releases a finger on the named widget under `parent`, as a player would.
    void Touch(const engine::Transform& parent, const char* name) {
        const engine::Transform* widget = parent.Find(name);
        // A failed ASSERT leaves only Touch, not the calling test, so the caller goes on and its
        // later expectations run without the tap.
        ASSERT_NE(widget, nullptr) << name;
        const engine::RectShape* shape = widget->gameObject().GetComponent<engine::RectShape>();
        ASSERT_NE(shape, nullptr) << name;
        const engine::Vector2 at = shape->ScreenRect().center();
        engine::Input& input = world().System<engine::Input>();
        // Press and release each get a frame of their own and share one pointer id, so they read
        // as a single finger's tap.
        input.InjectPointerDown(3, at);
        Frames(1);
        input.InjectPointerUp(3, at);
        Frames(1);
    }
    // Rounds to the nearest frame at 60 a second: 0.4 gives 24.5 before the cast and 24 frames
    // after it.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    UIManager& ui() { return *UIManager::instance; }
    SaveManager& record() { return *SaveManager::instance; }
};

TEST_F(HudButtons, ThePanelButtonsOpenTheirPanelsAndTheCloseButtonsCloseThem) {
    const struct {
        const char* button;
        // A pointer to member lets one loop serve all the panels; it is resolved against the live
        // manager on each pass.
        engine::Ref<engine::Transform> UIManager::*panel;
        bool pauses;
    } cases[] = {
        {.button = "ShopButton", .panel = &UIManager::shop, .pauses = true},
        {.button = "UpgradeButton", .panel = &UIManager::upgradeMagic, .pauses = true},
        {.button = "LearnMagicButton", .panel = &UIManager::learnMagic, .pauses = true},
        {.button = "SettingButton", .panel = &UIManager::setting, .pauses = false},
    };
    for (const auto& c : cases) {
        Touch(ui().transform(), c.button);
        engine::Transform& panel = *(ui().*c.panel);
        EXPECT_TRUE(Shown(&panel.gameObject())) << c.button;
        EXPECT_EQ(engine::Time::timeScale(), c.pauses ? 0.0f : 1.0f) << c.button;
        Seconds(0.4f);  // popped in
        Touch(panel, "CloseButton");
        EXPECT_FALSE(Shown(&panel.gameObject())) << c.button;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.button;
    }
}

TEST_F(HudButtons, ThePotionAutoMoveAndPotionAdvertButtonsAnswer) {
    record().hpPotion = 2;
    Touch(ui().transform(), "PotionButton");
    EXPECT_EQ(record().hpPotion, 1);
    Touch(ui().transform(), "AutoMoveButton");
    EXPECT_TRUE(record().autoMove);
    EXPECT_TRUE(Player::instance->autoMove);
    Touch(ui().transform(), "PotionADButton");
    // Read once after all three touches, so 2 is the test's total and not this press's own share.
    EXPECT_EQ(record().rewardPlay, 2);
}

TEST_F(HudButtons, TheSettingsCodeButtonOpensTheWarpCodeBoxAndTheReviewButtonAsksTheStore) {
    ui().ShowSetting();
    Seconds(0.4f);
    Touch(*ui().setting, "ReviewButton");
    EXPECT_EQ(GameServices::Of(world()).device().ReviewRequestCount(), 1);
    Touch(*ui().setting, "CodeButton");
    EXPECT_TRUE(Shown(&ui().codeInput->gameObject()));
    ui().codeInput->SetText("boss04");
    // The text is set first and the edit ended second; after both, "boss04" has moved the record
    // to phase 4.
    ui().codeInput->EndEdit();
    EXPECT_EQ(record().phase, 4);
}

TEST_F(HudButtons, TheDeathPanelsButtonsAnswerATouch) {
    for (const char* button : {"RevivalButton", "GiveUpButton"}) {
        Player::instance->Die();
        Seconds(2.1f);
        ASSERT_TRUE(Shown(ui().dieInfo.get())) << button;
        Touch(ui().dieInfo->transform(), button);
        Seconds(2.6f);
        EXPECT_FALSE(Shown(ui().dieInfo.get())) << button;
        // The next pass kills the player again, so each button has to bring the player back to
        // life.
        EXPECT_TRUE(Player::instance->isAlive) << button;
    }
    EXPECT_EQ(record().rewardPlay, 1);
    EXPECT_EQ(record().runResets, 1);
}

TEST_F(HudButtons, TheRouletteAndADialogueCloseOnATouch) {
    // Picks the dialogue expected once the boss roulette has closed and the phase has moved on.
    record().dialogueIndex = 1;
    ui().ShowRoullet(true);
    Seconds(1.1f);
    Touch(*ui().roullet, "CloseButton");
    EXPECT_EQ(record().phase, 2);
    Seconds(1.1f);
    ASSERT_TRUE(Shown(record().dialogue[1].get()));
    Touch(record().dialogue[1]->transform(), "NextButton");
    EXPECT_FALSE(Shown(record().dialogue[1].get()));
}

}  // namespace
