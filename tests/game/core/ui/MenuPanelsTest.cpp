/*
 * Exercises the shop, the daily reward and the settings by touch, and checks that what a press
 * changes is still in the record when the game starts again. Each fixture opens its panel through
 * the HUD, waits for the pop-in and then presses widgets found by name. A restart builds a new
 * scene on the same data directory, so pointers into the old one must be fetched again before use.
 * Calendars are passed in as fixed clocks, which makes changes of day repeatable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/DailyReward.hpp"
#include "game/core/ui/Setting.hpp"
#include "game/core/ui/Shop.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/LearningGameTest.hpp"

namespace {

using testsupport::kFrameSeconds;
using testsupport::TouchAt;

// Makes a clock that stands still: the returned function gives the same instant however long the
// game runs. `tm` counts years from 1900 and months from 0, so May 2025 is stored as 125 and 4,
// and an `tm_isdst` of -1 leaves it to mktime to work out daylight saving.
platform::WallClock LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_isdst = -1;
    const auto point = std::chrono::system_clock::from_time_t(std::mktime(&at));
    return [point] { return point; };
}

// ---- The shop ----

class ShopPanel : public testsupport::LearningGameTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because `hud` is read right after it.
        LearningGameTest::SetUp();
        shop = hud->shop->gameObject().GetComponent<Shop>();
        ASSERT_NE(shop, nullptr);
    }
    void Open() {
        TouchAt(game->world(), *hud->transform().Find("ShopButton"));
        Seconds(0.5f);
    }
    void Touch(const char* name) { TouchAt(game->world(), *hud->shop->Find(name)); }

    Shop* shop = nullptr;
};

TEST_F(ShopPanel, EachItemIsBoughtOnlyWithTheWalletForItAndKeptThroughAQuit) {
    // The rows sit on both sides of each price. A potion is refused at 299 and sold at 100 + 200 =
    // 300, a heart turns at 499 and 500, a shuriken at 4999 and 1000 + 4000 = 5000. The split rows
    // show that gold and buyGold are counted together.
    const struct {
        const char* button;
        int gold, buyGold;
        bool bought;
    } cases[] = {
        {.button = "PotionBuyButton", .gold = 299, .buyGold = 0, .bought = false},
        {.button = "PotionBuyButton", .gold = 100, .buyGold = 200, .bought = true},
        {.button = "HeartBuyButton", .gold = 499, .buyGold = 0, .bought = false},
        {.button = "HeartBuyButton", .gold = 500, .buyGold = 0, .bought = true},
        {.button = "ShurikenBuyButton", .gold = 4999, .buyGold = 0, .bought = false},
        {.button = "ShurikenBuyButton", .gold = 1000, .buyGold = 4000, .bought = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.gold) + "+" + std::to_string(c.buyGold));
        record->gold = c.gold;
        record->buyGold = c.buyGold;
        // Stored before the purchase, so that after a refusal the restart loads this row's wallet
        // and not an older one.
        record->Save();
        const int potions = record->hpPotion;
        const int hearts = record->addedHp;
        const int shurikens = record->shurikenAmount;
        const std::int64_t wallet = record->Wallet();
        Open();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Touch(c.button);
        Touch("CloseButton");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // A quit right after the purchase.
        Restart();
        // The component belonged to the scene before the restart, so it is looked up again for the
        // next row.
        shop = hud->shop->gameObject().GetComponent<Shop>();
        // One flag covers the three items, so a row need not say which counter its button raises.
        const bool changed = record->hpPotion != potions || record->addedHp != hearts ||
                             record->shurikenAmount != shurikens;
        EXPECT_EQ(changed, c.bought);
        // Only the direction is checked here; the amounts are held by the rows on either side of
        // each price.
        EXPECT_EQ(record->Wallet() < wallet, c.bought);
    }
}

// A heart raises the maximum with the hit points: a mage at full health stays exactly full.
TEST_F(ShopPanel, AHeartAtFullHealthRaisesTheMaximumWithIt) {
    Player& mage = *Player::instance;
    // Starts at exactly full health, so the last check fails if the purchase raises the maximum
    // and leaves the hit points behind.
    mage.currentHp = mage.fullHp;
    record->gold = 500;
    Open();
    Touch("HeartBuyButton");
    EXPECT_EQ(mage.fullHp, static_cast<float>(record->addedHp + 100));
    EXPECT_EQ(mage.currentHp, mage.fullHp);
}

TEST_F(ShopPanel, APauseEnablePanelClosedOverTheShopLeavesTheClockStopped) {
    Open();
    hud->ShowLearnMagic();
    Seconds(0.5f);
    // Two pausing panels overlap here. Closing the upper one must keep the time scale at 0 because
    // the shop is still open beneath it, and only the shop's own close sets it back to 1.
    TouchAt(game->world(), *hud->learnMagic->Find("CloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Touch("CloseButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- The daily reward ----

// The game on a data directory of its own, started on a calendar of the test's choosing.
class Daily : public ::testing::Test {
protected:
    void Start(const platform::WallClock& calendar) {
        if (game) game->world().Quit();
        // Destroyed before the next world is made. Assigning straight over it would build the new
        // world while the old one was still alive, with both behind the same singletons.
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir, calendar, "en");
        game->Frames(1);
        record = SaveManager::instance;
        hud = UIManager::instance;
        panel = hud->transform().Find("DailyRewardPanel");
        ASSERT_NE(panel, nullptr);
    }
    // Writes a record with the tutorial ended, dated by `calendar`. A later Start on another
    // calendar then meets it as a player coming back at that time.
    void StoreAt(const platform::WallClock& calendar) {
        testsupport::StoreRecord(dir, [](SaveManager& stored) { stored.EndTutorial(); }, calendar);
    }
    void Open() {
        // A touch needs a visible widget, so tests in which the reward object may be hidden switch
        // it on before they call Open.
        ASSERT_TRUE(hud->dailyRewardObject->activeInHierarchy());
        TouchAt(game->world(), hud->dailyRewardObject->transform());
        game->Frames(30);
    }
    // Days count from 1, as in the widget names, while getDailyReward counts from 0: day 7 is
    // index 6. The lookup is dereferenced unchecked, so `day` must name an existing widget.
    DailyReward& Day(int day) {
        return *panel->Find("Day" + std::to_string(day))->gameObject().GetComponent<DailyReward>();
    }
    void Claim(int day) { TouchAt(game->world(), Day(day).transform()); }
    int Taken() const {
        int taken = 0;
        for (bool day : record->getDailyReward) taken += day ? 1 : 0;
        return taken;
    }

    // Declared before `game` and so destroyed after it: members go in reverse order, and the world
    // still has its directory while it shuts down.
    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
    SaveManager* record = nullptr;
    UIManager* hud = nullptr;
    engine::Transform* panel = nullptr;
};

TEST_F(Daily, OneClaimADayAlsoAcrossAQuitAt2359And0001) {
    StoreAt(LocalTime(2025, 5, 5, 23, 50));
    Start(LocalTime(2025, 5, 5, 23, 59));
    EXPECT_EQ(record->dailyReward, 1);
    hud->dailyRewardObject->SetActive(true);  // the tutorial's end showed it on the day the record was made
    Open();
    // Taken after opening and before the first claim, so the two extra presses below are measured
    // against the same 1000 gold.
    const int gold = record->gold;
    Claim(1);
    EXPECT_EQ(record->gold, gold + 1000);
    Claim(1);  // taken
    Claim(2);  // not reached yet
    EXPECT_EQ(record->gold, gold + 1000);
    EXPECT_EQ(Taken(), 1);
    const int potions = record->hpPotion;

    // A restart the same evening: nothing new.
    Start(LocalTime(2025, 5, 5, 23, 59));
    EXPECT_EQ(record->dailyReward, 1);
    EXPECT_TRUE(record->getDailyReward[0]);
    // With day 1 taken and no new date there is nothing to claim, so the reward object stays
    // hidden.
    EXPECT_FALSE(hud->dailyRewardObject->activeSelf());

    // Two minutes later it is the next day: one more day to claim, and only one.
    Start(LocalTime(2025, 5, 6, 0, 1));
    EXPECT_EQ(record->dailyReward, 2);
    Open();
    EXPECT_FALSE(Day(1).Claimable());
    EXPECT_TRUE(Day(2).Claimable());
    EXPECT_FALSE(Day(3).Claimable());
    Claim(2);
    EXPECT_EQ(record->hpPotion, potions + 10);
    // The date is that of the previous start, so the counter stays at 2 and both claims are read
    // back from the stored record.
    Start(LocalTime(2025, 5, 6, 0, 2));
    EXPECT_EQ(record->dailyReward, 2);
    EXPECT_EQ(Taken(), 2);
}

TEST_F(Daily, ASkippedDayUnlocksOneDayAndAMonthsEndIsANewDay) {
    // `reached` is the day counter expected at the second start. It is 1 when the record is made,
    // and a new date adds one however many dates were skipped: from the 5th to the 8th gives 2,
    // not 4.
    const struct {
        platform::WallClock first, next;
        int reached;
        const char* what;
    } cases[] = {
        {LocalTime(2025, 5, 5, 12, 0), LocalTime(2025, 5, 8, 12, 0), 2, "three days later"},
        {LocalTime(2025, 1, 31, 22, 0), LocalTime(2025, 2, 1, 9, 0), 2, "the 31st, then the 1st"},
        {LocalTime(2024, 12, 31, 23, 59), LocalTime(2025, 1, 1, 0, 1), 2, "across the year"},
        // The day of the month alone tells days apart: a start a month later on the same day is no new day.
        {LocalTime(2025, 5, 5, 12, 0), LocalTime(2025, 6, 5, 12, 0), 1, "a month later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The world goes before its directory is emptied, so it can't write into the fresh one.
        // With `game` null, Start also skips its quit, and each case begins from the record
        // StoreAt makes.
        game.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        StoreAt(c.first);
        Start(c.next);
        EXPECT_EQ(record->dailyReward, c.reached);
        // The reward object shows itself only when the start has unlocked a further day.
        EXPECT_EQ(hud->dailyRewardObject->activeSelf(), c.reached > 1);
    }
}

TEST_F(Daily, EachDayGrantsItsRewardAndStoresItAtOnce) {
    StoreAt(LocalTime(2025, 5, 5, 12, 0));
    Start(LocalTime(2025, 5, 5, 12, 0));
    // Reaches all seven days at once, so that every reward can be claimed in one opening of the
    // panel.
    record->dailyReward = 7;
    hud->dailyRewardObject->SetActive(true);
    record->shurikenAmount = 0;
    // A full copy, not a pointer: the restart below replaces the object behind `record`, and the
    // baseline has to outlive it.
    const SaveManager before = *record;
    Open();
    for (int day = 1; day <= 7; ++day)
        Claim(day);
    EXPECT_EQ(Taken(), 7);
    // Stored at once: a restart the same day finds every reward.
    Start(LocalTime(2025, 5, 5, 12, 5));
    EXPECT_EQ(record->gold, before.gold + 1000);
    EXPECT_EQ(record->hpPotion, before.hpPotion + 10);
    EXPECT_EQ(record->addedHp, before.addedHp + 30);
    EXPECT_EQ(record->guideMissileAmount, before.guideMissileAmount + 1);
    EXPECT_EQ(record->shurikenAmount, 1);  // day 5's shuriken is still there
    EXPECT_EQ(record->SpawnedCompanions("Shuriken"), 1);
    EXPECT_EQ(record->power, before.power + record->powerUpAmount);
    for (int element = 0; element < MagicProgress::kElements; ++element)
        EXPECT_EQ(MagicProgress::Tier(*record, element), 3);
}

TEST_F(Daily, TheSeventhDayDuringFeverOutlastsTheFeverAndALockedDayLooksSpent) {
    StoreAt(LocalTime(2025, 5, 5, 12, 0));
    Start(LocalTime(2025, 5, 5, 12, 0));
    record->dailyReward = 7;
    // Fever has to be running before the claim, because the test is about a permanent gain made
    // while a temporary one is active.
    hud->FeverTimeAD();
    hud->dailyRewardObject->SetActive(true);
    Open();
    // The clock stands while the panel is open: the grant is stored at once, the press waits for the clock.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Claim(7);
    EXPECT_TRUE(record->getDailyReward[6]);
    // The grant and the button's picture are separate steps: the record already has the reward,
    // but the sprite changes only after the close lets the clock run.
    EXPECT_NE(Day(7).GetComponent<engine::Image>()->sprite, "DailyTaken");
    TouchAt(game->world(), *panel->Find("CloseButton"));
    game->Frames(30);
    EXPECT_EQ(Day(7).GetComponent<engine::Image>()->sprite, "DailyTaken");
    // Runs 181 seconds' worth of frames, by which time the fever must be over. The tiers must then
    // still be 3, which shows that the end of the fever did not take day 7's gain back.
    game->Frames(static_cast<int>(181.0f / kFrameSeconds));
    EXPECT_FALSE(record->fever);
    for (int element = 0; element < MagicProgress::kElements; ++element)
        EXPECT_EQ(MagicProgress::Tier(*record, element), 3);

    // Puts the counter back below day 4, which locks it. Locked and taken days share one sprite,
    // so the label tells them apart: day 7, already taken, reads "Get" and day 4 does not.
    record->dailyReward = 2;
    Open();
    const engine::Transform& locked = Day(4).transform();
    EXPECT_EQ(locked.gameObject().GetComponent<engine::Image>()->sprite, "DailyTaken");
    EXPECT_EQ(Day(7).image->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text(), "Get");
    EXPECT_NE(Day(4).image->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text(), "Get");
}

// ---- Settings, share and quit ----

class Settings : public testsupport::LearningGameTest {
protected:
    void SetUp() override {
        LearningGameTest::SetUp();
        Find();
    }
    // Must be called again after each restart, since `setting` points into the scene that was
    // replaced.
    void Find() {
        setting = hud->setting->gameObject().GetComponent<Setting>();
        ASSERT_NE(setting, nullptr);
    }
    void Open() {
        TouchAt(game->world(), *hud->transform().Find("SettingButton"));
        Seconds(0.5f);
    }
    void Touch(const char* name) { TouchAt(game->world(), *hud->setting->Find(name)); }
    std::string Text(const engine::Ref<engine::Text>& label) { return label->text(); }
    // Restarts on the same data in another language. It replaces the world by hand, so it must
    // also refresh `record` and `hud` before Find can use them.
    void Again(const char* language) {
        game->world().Quit();
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), language);
        game->Frames(1);
        record = SaveManager::instance;
        hud = UIManager::instance;
        Find();
    }

    Setting* setting = nullptr;
};

TEST_F(Settings, EveryToggleIsStoredAtOnceAndLabelledInTheOpeningsForm) {
    Open();
    EXPECT_EQ(Text(setting->soundText), "Sound On");
    EXPECT_EQ(Text(setting->autoPotionText), "Use potion automatically");
    EXPECT_EQ(Text(setting->autoMagicText), "魔法直接使用");
    // The starting values are remembered rather than assumed; after the restart each flag only has
    // to differ from its old value.
    const bool magic = record->autoMagic;
    const bool skill = record->seeSkillAction;
    const bool boss = record->bossAni;
    for (const char* toggle : {"SoundButton", "AutoMagicButton", "AutoPotionButton", "SeeAniButton", "SeeBossAniButton"})
        Touch(toggle);
    EXPECT_EQ(Text(setting->soundText), "Sound Off");
    EXPECT_EQ(Text(setting->autoPotionText), "Use potion\nmanually");
    EXPECT_EQ(Text(setting->autoMagicText), "魔法自動使用");
    // Don't read this as the record's flag: with the sound switched off, GetMuteStatus is expected
    // to be false while `mute` is expected to be true below.
    EXPECT_FALSE(AudioManager::instance->GetMuteStatus());
    Touch("CloseButton");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Each was stored by its own press (the quit below stores nothing new: it is a plain restart).
    Restart();
    Find();
    EXPECT_TRUE(record->mute);
    EXPECT_NE(record->autoMagic, magic);
    EXPECT_NE(record->seeSkillAction, skill);
    EXPECT_NE(record->bossAni, boss);
    EXPECT_FALSE(AudioManager::instance->GetMuteStatus());
    EXPECT_TRUE(record->autoPotion);  // auto potion comes back on at every start
}

TEST_F(Settings, AKoreanPlayersSoundOffReadsTheSameAfterTheToggleAndAtTheNextOpening) {
    Again("ko");
    Open();
    EXPECT_EQ(Text(setting->soundText), "소리 On");
    Touch("SoundButton");
    EXPECT_EQ(Text(setting->soundText), "소리 Off");
    Touch("CloseButton");
    // The label is read after the press and again after a reopening, so both ways of reaching it
    // must give the same words.
    Open();
    EXPECT_EQ(Text(setting->soundText), "소리 Off");
    EXPECT_EQ(Text(setting->seeBossAniText), record->bossAni ? "보스 등장 영상 보기" : "보스 등장 영상 안보기");
}

TEST_F(Settings, TwoSharesOpenTwoSheetsAndGiveOnePresentPerLaunch) {
    const platform::Device& device = GameServices::Of(game->world()).device();
    Open();
    const SaveManager before = *record;
    const int shurikens = record->SpawnedCompanions("Shuriken");
    // Both presses come before the present is given, about a second later. Each opens its own
    // sheet, yet only one present may follow.
    Touch("ShareButton");
    Touch("ShareButton");
    ASSERT_EQ(device.Shares().size(), 2u);
    EXPECT_EQ(device.Shares()[0].link, setting->storeLink);
    EXPECT_FALSE(setting->storeLink.empty());
    EXPECT_FALSE(record->getShareBonus);  // a second later
    Seconds(1.2f);
    EXPECT_TRUE(record->getShareBonus);
    EXPECT_FALSE(setting->presentBox->activeSelf());
    ASSERT_TRUE(setting->sharePrensent->activeInHierarchy());
    // The test doesn't know which present comes, so each gain is turned into a count of presents:
    // one shuriken, 10 added hit points or one powerUpAmount each make 1. A heart gives 0 + 10 /
    // 10 + 0 = 1, and a second present would make the sum 2.
    const int gifts = (record->shurikenAmount - before.shurikenAmount) + (record->addedHp - before.addedHp) / 10 +
                      (record->power - before.power) / record->powerUpAmount;
    EXPECT_EQ(gifts, 1);
    // A shuriken must also appear in the scene at once, not just in the record's count.
    if (record->shurikenAmount != before.shurikenAmount) {
        EXPECT_EQ(record->SpawnedCompanions("Shuriken"), shurikens + 1);
    }
    // The order matters: presentNumber is used as the index, so 0 must stay the shuriken, 1 the
    // heart and 2 the power-up.
    const char* const names[] = {"Shuriken", "Heart", "Power Up"};
    EXPECT_EQ(setting->sharePrensent->transform().Find("PresentText")->gameObject().GetComponent<engine::Text>()->text(),
              names[setting->presentNumber]);
    // A third share, made after the present has arrived, must leave the total at one.
    Touch("ShareButton");
    Seconds(1.2f);
    const int again = (record->shurikenAmount - before.shurikenAmount) + (record->addedHp - before.addedHp) / 10 +
                      (record->power - before.power) / record->powerUpAmount;
    EXPECT_EQ(again, 1);
    // The next launch may take it again.
    Restart();
    EXPECT_FALSE(record->getShareBonus);
}

TEST_F(Settings, TheQuitButtonStoresTheRecordAsksToCloseAndLogsHowItWasPlayed) {
    record->phase = 3;
    record->rewardPlay = 4;
    record->gold = 4321;  // changed without a save
    Open();
    Touch("QuitButton");
    EXPECT_TRUE(GameServices::Of(game->world()).device().QuitRequested());
    // The button only asks to close. The test then quits and destroys the world itself, so the log
    // is read after its writer is gone.
    game->world().Quit();
    game.reset();
    std::ifstream file(dir.path() / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The quotes are part of the search text, so a count of 40 can't pass for 4.
    for (const char* event : {"\"total_rewardplay:4\"", "\"total_interstitial:0\"", "\"gamequit_stage:3\""})
        EXPECT_NE(all.find(event), std::string::npos) << event << " in " << all;
    game = std::make_unique<testsupport::SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), "en");
    game->Frames(1);
    EXPECT_EQ(SaveManager::instance->gold, 4321);
    EXPECT_EQ(SaveManager::instance->phase, 3);
}

}  // namespace
