#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "game/core/GameServices.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

// A record stored on the 5th, with lasting gold for the shop and a full party, started again on the 6th:
// a new day of the reward.
class MenusStage : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StoreRecord(
            dir,
            [](SaveManager& record) {
                record.EndTutorial();
                record.buyGold = 3000;
            },
            testsupport::FixedCalendar(2025, 5, 5));
        Start(testsupport::FixedCalendar(2025, 5, 6));
    }
    void Start(const platform::WallClock& calendar, const char* language = "ko") {
        if (game) game->world().Quit();
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir, calendar, language);
        game->Frames(1);
    }

    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

// Through touches only it claims the days it may, buys in the shop, goes once through the settings (each
// toggle changed and put back, each press stored) and shares; what it won is in the stored record.
TEST_F(MenusStage, TheAutopilotClaimsTheDaysBuysInTheShopAndGoesThroughTheSettings) {
    SaveManager& record = *SaveManager::instance;
    ASSERT_EQ(record.dailyReward, 2);
    for (int i = 0; i < 4; ++i)
        record.AddTinkerbell();  // the party is full: the shop has no companion it wants
    std::ostringstream out;
    app::Autopilot pilot(game->world(), out);
    pilot.Play({.frames = 90 * 60, .minutes = {}});
    const std::string text = out.str();
    for (const char* event : {"daily reward: day 1 claimed", "daily reward: day 2 claimed", "shop purchase: ",
                              "setting sound muted on", "setting sound muted off", "setting auto magic on",
                              "setting auto magic off", "setting auto potion off", "setting skill animation off",
                              "setting boss animation off", "the share sheet opens", "the share present is granted"}) {
        EXPECT_NE(text.find(event), std::string::npos) << event << "\n" << text;
    }
    EXPECT_EQ(GameServices::Of(game->world()).device().Shares().size(), 1u);
    const bool autoMagic = record.autoMagic;
    const bool bossAni = record.bossAni;
    const int potions = record.hpPotion;

    Start(testsupport::FixedCalendar(2025, 5, 6));
    const SaveManager& stored = *SaveManager::instance;
    EXPECT_TRUE(stored.getDailyReward[0]);
    EXPECT_TRUE(stored.getDailyReward[1]);
    EXPECT_FALSE(stored.getDailyReward[2]);
    EXPECT_FALSE(stored.mute);
    EXPECT_EQ(stored.autoMagic, autoMagic);
    EXPECT_EQ(stored.bossAni, bossAni);
    EXPECT_EQ(stored.hpPotion, potions);
    EXPECT_EQ(stored.dailyReward, 2);
}

// A Japanese player's game: the autopilot reads the villager's letter, closes the quest, and the first
// dialogue it then reads on through is in Japanese, in the Japanese font.
TEST_F(MenusStage, TheQuestLetterCallsTheFirstDialogueInThePlayersLanguage) {
    Start(testsupport::FixedCalendar(2025, 5, 6), "ja");
    const UIManager& ui = *UIManager::instance;
    const engine::Text& line =
        *ui.dialogue[0]->transform().Find("DialogueText")->gameObject().GetComponent<engine::Text>();
    std::ostringstream out;
    app::Autopilot pilot(game->world(), out);
    bool dialogueShown = false;
    for (int frame = 0; frame < 90 * 60 && !dialogueShown; ++frame) {
        pilot.Step();
        dialogueShown = ui.dialogue[0]->activeInHierarchy();
    }
    const std::string text = out.str();
    EXPECT_NE(text.find("the quest letter is read"), std::string::npos) << text;
    ASSERT_TRUE(dialogueShown) << text;
    EXPECT_EQ(line.text(), "大魔導士様、村が危ないです！");
    EXPECT_EQ(line.font, SaveManager::instance->japanFont);
    for (int frame = 0; frame < 5 * 60; ++frame)
        pilot.Step();
    EXPECT_FALSE(ui.dialogue[0]->activeInHierarchy()) << out.str();  // read on
}

}  // namespace
