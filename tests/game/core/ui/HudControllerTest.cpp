/*
 * Tests the HUD controller in the default scene on stage 1: banners, the message line, potions,
 * auto-move, the warp code, pausing panels and the boss roulette. Tests call the controller as its
 * buttons would, run frames for a number of seconds and then look at what is shown, at the record
 * and at the clock. Banners and panels run on real time because they must work while the clock is
 * 0. Several panels may hold the clock at once, and it runs again only when the last one closes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// The default scene on stage 1, with the HUD controller at hand.
class Hud : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        ui = UIManager::instance;
        record = SaveManager::instance;
        mage = Player::instance;
        ASSERT_NE(ui, nullptr);
    }

    // Rounds to the nearest whole frame, so a product such as 113.999 becomes 114 frames and is
    // not cut to 113.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Looks at the whole hierarchy, so an object that is on under a hidden parent counts as not
    // shown.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
    std::string Desc() const { return ui->descText->text(); }
    const std::vector<std::string>& Events() { return GameServices::Of(world()).analytics()->Events(); }
    bool Logged(const std::string& name) {
        for (const std::string& event : Events())
            if (event == name) return true;
        return false;
    }

    UIManager* ui = nullptr;
    SaveManager* record = nullptr;
    Player* mage = nullptr;
};

// ---- Banners ----

TEST_F(Hud, TheBossWarningShowsForFourRealSecondsAlsoAtClockZero) {
    engine::Time::SetTimeScale(0.0f);
    ui->ShowWarningBossAppear();
    EXPECT_TRUE(Shown(ui->warningBossAppear.get()));
    // Checks just before and just after the limit: 3.9 seconds is 234 frames, and 12 more make 4.1
    // seconds.
    Seconds(3.9f);
    EXPECT_TRUE(Shown(ui->warningBossAppear.get()));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(ui->warningBossAppear.get()));
}

TEST_F(Hud, ThePlayerNameShowsOverTheFirstFrontCameraThenStartsTheClock) {
    engine::Time::SetTimeScale(0.0f);
    ui->ShowPlayerName("Great Mage", 2.0f);
    const engine::GameObject* panel = &ui->playerNameText->transform().parent()->gameObject();
    // The camera must come and go with the name panel, so both are checked at the same moments.
    const engine::GameObject* camera = mage->frontCamera[0].get();
    EXPECT_EQ(ui->playerNameText->text(), "Great Mage");
    EXPECT_TRUE(Shown(panel));
    EXPECT_TRUE(Shown(camera));
    Seconds(1.9f);
    EXPECT_EQ(Clock(), 0.0f);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(Shown(camera));
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Hud, ThePlayerNameLeavesTheClockToAPausingPanelStillOpen) {
    ui->ShowPlayerName("Trainee Mage", 1.0f);
    ui->ShowShop();
    EXPECT_EQ(Clock(), 0.0f);
    // The name's one second ends during this time, and the shop still holds the clock. Closing the
    // shop, not the end of the name, sets it running.
    Seconds(1.5f);
    EXPECT_EQ(Clock(), 0.0f);
    ui->shop->gameObject().SetActive(false);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Hud, TheBossClearBannerPopsInOnRealTimeAndHides) {
    engine::Time::SetTimeScale(0.0f);
    ui->ShowBossClearText();
    const engine::Transform& banner = ui->bossClearText->transform();
    EXPECT_TRUE(Shown(&banner.gameObject()));
    // The banner starts at scale 0 and is full size by 0.6 seconds; by 1.3 seconds it has hidden
    // itself, all with the clock stopped.
    EXPECT_EQ(banner.localScale().x, 0.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(banner.localScale().x, 1.0f);
    Seconds(0.7f);
    EXPECT_FALSE(Shown(&banner.gameObject()));
}

TEST_F(Hud, AComboAlarmHidesHalfASecondAfterTheLastOne) {
    ui->ShowComboAlarm(12);
    Seconds(0.3f);
    // The second alarm comes at 0.3 seconds and restarts the half second. At 0.7 the text is still
    // up, though the first alarm's time ended at 0.5; at 0.9 it is gone.
    ui->ShowComboAlarm(13);
    EXPECT_EQ(ui->comboAlarmText->text(), "13");
    Seconds(0.4f);
    EXPECT_TRUE(Shown(&ui->comboAlarmText->gameObject()));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(&ui->comboAlarmText->gameObject()));
}

// ---- The message line ----

TEST_F(Hud, TwoPotionPressesWithoutAPotionKeepTheMessageTwoSecondsAfterTheSecond) {
    record->hpPotion = 0;
    ui->UseHPPotion();
    EXPECT_EQ(Desc(), "포션이 없습니다.");
    Seconds(1.0f);
    // The second press at 1.0 moves the clearing from 2.0 to 3.0 seconds. The message is therefore
    // still there at 2.9 and gone at 3.1.
    ui->UseHPPotion();
    Seconds(1.9f);
    EXPECT_EQ(Desc(), "포션이 없습니다.");
    Seconds(0.2f);
    EXPECT_EQ(Desc(), "");
}

TEST_F(Hud, AnotherWritersMessageIsBlankedByThePotionMessagesClear) {
    record->hpPotion = 0;
    ui->UseHPPotion();
    Seconds(1.0f);
    // The other text asks for three seconds, but the potion's clearing, due at 2.0, is not
    // cancelled by it and blanks the line; at 2.1 it is empty.
    ui->ShowDescText("other", 3.0f);
    Seconds(1.1f);
    EXPECT_EQ(Desc(), "");
}

// ---- The potion button ----

TEST_F(Hud, APotionHealsThroughTheEffectAndIsStored) {
    record->hpPotion = 3;
    mage->currentHp = 10.0f;
    ui->UseHPPotion();
    EXPECT_EQ(record->hpPotion, 2);
    EXPECT_TRUE(Shown(mage->healEffect.get()));
    // The count on the button is checked after half a second and not at once, while the stored
    // count drops with the press.
    Seconds(0.5f);
    EXPECT_EQ(ui->potionText->text(), "2");
}

// Being dead is refused the same way as having no potion: the count stays at 3, no effect shows
// and the same message appears.
TEST_F(Hud, ADeadMageKeepsItsPotion) {
    record->hpPotion = 3;
    mage->isAlive = false;
    ui->UseHPPotion();
    EXPECT_EQ(record->hpPotion, 3);
    EXPECT_FALSE(Shown(mage->healEffect.get()));
    EXPECT_EQ(Desc(), "포션이 없습니다.");
}

// ---- Auto-move ----

TEST_F(Hud, TheFirstAutoMovePressIsLoggedAndLaterPressesToggle) {
    ui->AutoMoveAD();
    EXPECT_TRUE(Logged("reward_automove"));
    EXPECT_TRUE(record->autoMove);
    EXPECT_TRUE(mage->autoMove);
    // The reward is already held, so this press only switches the movement off and the next one on
    // again. The reward count stays at 1 after three presses.
    ui->AutoMoveAD();
    EXPECT_FALSE(mage->autoMove);
    ui->AutoMoveAD();
    EXPECT_TRUE(mage->autoMove);
    EXPECT_EQ(record->rewardPlay, 1);

    // While riding, a press changes nothing, so auto-move stays on from before.
    mage->ride = true;
    ui->AutoMoveAD();
    EXPECT_TRUE(mage->autoMove);
    mage->ride = false;

    // The end takes back the reward itself as well as the movement, and puts the button's texts
    // back.
    ui->EndAutoMove();
    EXPECT_FALSE(record->autoMove);
    EXPECT_FALSE(mage->autoMove);
    EXPECT_EQ(ui->autoMoveText->text(), "");
    EXPECT_EQ(ui->automoveTimeText->text(), "자동이동");
}

// ---- The boss warp code ----

TEST_F(Hud, TheWarpCodeMatchesABossNameInLowerCaseAsTyped) {
    // The match is exact: case and the leading zero count. The bytes E2 80 8B are a zero-width
    // space, which an input field can add around the text and which must be ignored. That literal
    // is split in two because the b of "boss05" would otherwise be read as part of the hex escape.
    const struct {
        const char* typed;
        int phase;  // 0: refused
    } cases[] = {
        {.typed = "boss03", .phase = 3},
        {.typed = "\xE2\x80\x8B" "boss05\xE2\x80\x8B", .phase = 5},
        {.typed = "BOSS03", .phase = 0},
        {.typed = "boss3", .phase = 0},
        {.typed = "tutoboss", .phase = 0},  // the tutorial is no stage to warp to
        {.typed = "", .phase = 0},
    };
    GameManager* registry = GameManager::instance;
    for (const auto& c : cases) {
        // Each case starts again from stage 1 with its boss shown, so no case depends on the one
        // before.
        record->phase = 1;
        registry->bosses[1]->SetActive(true);
        // Alerts pile up over the cases, so a refusal is recognised by one more than this count.
        const std::size_t alerts = GameServices::Of(world()).device().Alerts().size();
        ui->codeInput->gameObject().SetActive(true);
        ui->codeInput->SetText(c.typed);
        ui->codeInput->EndEdit();
        EXPECT_FALSE(Shown(&ui->codeInput->gameObject())) << c.typed;
        if (c.phase > 0) {
            EXPECT_EQ(record->phase, c.phase) << c.typed;
            EXPECT_TRUE(Shown(registry->bosses[static_cast<std::size_t>(c.phase)].get())) << c.typed;
            EXPECT_FALSE(Shown(registry->bosses[1].get())) << c.typed;
            // The boss that was warped to is put away, so it is not left standing in the next
            // case.
            registry->bosses[static_cast<std::size_t>(c.phase)]->SetActive(false);
        } else {
            EXPECT_EQ(record->phase, 1) << c.typed;
            ASSERT_EQ(GameServices::Of(world()).device().Alerts().size(), alerts + 1) << c.typed;
            EXPECT_EQ(GameServices::Of(world()).device().Alerts().back().title, "Invalid Code");
            EXPECT_TRUE(Shown(registry->bosses[1].get())) << c.typed;
        }
    }
}

// ---- Panels and the clock ----

TEST_F(Hud, PanelsPopInOnRealTimeWithoutTouchingTheClock) {
    engine::Time::SetTimeScale(0.0f);
    ui->ShowSetting();
    // Scale 0 right after opening and full size 0.4 seconds later show that the animation runs
    // with the clock at 0, which it must leave as it is.
    EXPECT_EQ(ui->setting->localScale().x, 0.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(ui->setting->localScale().x, 1.0f);
    EXPECT_EQ(Clock(), 0.0f);
    ui->setting->gameObject().SetActive(false);
}

TEST_F(Hud, AShopOpenedOverAPausingPanelHoldsTheClockUntilItCloses) {
    ui->ShowMagicUpgrade();
    EXPECT_EQ(Clock(), 0.0f);
    ui->ShowShop();
    // The first panel closes while the shop is open, so the clock has to stay at 0, also a second
    // later. Only closing the shop brings it back to 1.
    ui->upgradeMagic->gameObject().SetActive(false);
    EXPECT_EQ(Clock(), 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Clock(), 0.0f);
    ui->shop->gameObject().SetActive(false);
    EXPECT_EQ(Clock(), 1.0f);
    // The mage's animation speed has to recover along with the clock, or the mage would stay
    // frozen after the panels close.
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

// ---- The roulette seam ----

TEST_F(Hud, ABossRouletteAdvancesOnceForTheStageItWasOpenedFor) {
    // Opening for a boss marks one pending step to the next stage, and closing uses it up. Two
    // boss openings and a bonus one therefore lead from stage 1 to 2, not to 3.
    ui->ShowRoullet(true);
    EXPECT_EQ(Clock(), 0.0f);
    ui->ShowRoullet(true);   // a second, overlapping boss death
    ui->ShowRoullet(false);  // a bonus opening never clears the pending advance
    ui->DisableRoulette();
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_EQ(record->phase, 2);
    // Closing again finds nothing pending, so the stage stays at 2.
    ui->DisableRoulette();
    EXPECT_EQ(record->phase, 2);

    // A bonus opening on its own must not advance the stage either.
    ui->ShowRoullet(false);
    ui->DisableRoulette();
    EXPECT_EQ(record->phase, 2);
}

}  // namespace
