/*
 * Checks how SaveManager changes the player's record, what it writes to storage and what the HUD
 * shows afterwards. The Economy tests run on a stored game, set fields directly on the live
 * record, call one operation and compare the fields, the labels and a freshly loaded copy of the
 * stored record. Tables of cases cover payments, purchases, card openings and upper limits. The
 * Companions tests instead write a record first and then start a scene on it, because the spawned
 * objects are built from the stored counts during loading. The singletons for the record, HUD,
 * player and pool are shared state, so they are valid only while a game is running.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "platform/RecordJson.hpp"
#include "platform/SaveStore.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using engine::Vector3;

// Base for the tests that work on a running game. Fields set through record() stay in memory until
// an operation saves them, which is what makes Stored() and Live() differ.
class Economy : public testsupport::StoredGameTest {
protected:
    SaveManager& record() { return *SaveManager::instance; }
    UIManager& hud() { return *UIManager::instance; }

    // What is stored under "data" right now, read into a record of its own.
    // The spawned companions are left out: what is read back of them never yields an object.
    nlohmann::ordered_json Stored() {
        // A separate record receives the loaded data, so looking at the store does not overwrite
        // the live fields under test.
        SaveManager stored;
        GameServices::Of(world()).saveStore()->Load(SaveManager::kRecordKey, stored);
        nlohmann::ordered_json json = platform::RecordToJson(stored);
        json.erase("shurikentinkerbell");
        return json;
    }
    // Drops the same key as Stored(), so the two results can be compared whole.
    nlohmann::ordered_json Live() {
        nlohmann::ordered_json json = platform::RecordToJson(record());
        json.erase("shurikentinkerbell");
        return json;
    }

    // Changes the live record alone; nothing is saved and no display is refreshed here.
    void SetTiers(int fire, int ice, int wind, int lightning, int blackhole) {
        record().fire = fire;
        record().ice = ice;
        record().wind = wind;
        record().lightning = lightning;
        record().blackhole = blackhole;
    }
    std::string KillLabel() { return std::string(hud().killCountText->text()); }
    engine::Transform& CardPanel() { return *hud().selectMagic; }
};

// ---- Paying and earning ----

struct PaymentCase {
    // One payment: the two purses before it, the call, and the two purses expected after it. The
    // name becomes part of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    int gold;
    int buyGold;
    std::function<void(SaveManager&)> pay;
    int goldAfter;
    int buyGoldAfter;
    // Rows that leave this out get true, so the label is checked unless a row opts out.
    bool showsWallet = true;  // the shop refreshes the label itself after a potion or a heart
};

class Payments : public Economy, public ::testing::WithParamInterface<PaymentCase> {};

// Gold earned in the run is spent before bought gold. With 80 and 1000, a price of 200 takes the
// 80 and then 120 from the bought gold, leaving 0 and 880.
TEST_P(Payments, TakeTheRunsGoldFirstAndKeepTheWalletRight) {
    const PaymentCase& c = GetParam();
    record().gold = c.gold;
    record().buyGold = c.buyGold;
    c.pay(record());
    EXPECT_EQ(record().gold, c.goldAfter);
    EXPECT_EQ(record().buyGold, c.buyGoldAfter);
    // Widened before the addition, so that two large int amounts cannot overflow while the
    // expected sum is formed.
    const std::int64_t wallet = static_cast<std::int64_t>(c.goldAfter) + c.buyGoldAfter;
    EXPECT_EQ(record().Wallet(), wallet);
    if (c.showsWallet) {
        EXPECT_EQ(hud().goldText->text(), std::to_string(wallet));
    }
    // Both purses are read back from storage too, so a payment that changed only the live record
    // would fail here.
    EXPECT_EQ(Stored()["gold"], c.goldAfter);
    EXPECT_EQ(Stored()["buyGold"], c.buyGoldAfter);
}

// UseGold and BuyShurikenShop carry a shortfall over to bought gold, whereas a potion (300) or a
// heart (500) is taken from run gold alone. Starting at 100, these leave -200 and -400 with the
// bought 1000 untouched. A debt is settled with the next upgrade: -200 less 100 is -300, so 1000
// becomes 700.
INSTANTIATE_TEST_SUITE_P(
    Table, Payments,
    ::testing::Values(
        PaymentCase{"UpgradeShortOfRunGold", 80, 1000, [](SaveManager& r) { r.UseGold(200); }, 0, 880},
        PaymentCase{"UpgradeFromRunGold", 300, 1000, [](SaveManager& r) { r.UseGold(200); }, 100, 1000},
        PaymentCase{"UpgradeOfAllTheRunGold", 200, 0, [](SaveManager& r) { r.UseGold(200); }, 0, 0},
        // A potion bought on lasting gold leaves the run's gold below 0; a later payment still adds up.
        PaymentCase{"UpgradeAfterGoldWentNegative", -200, 1000, [](SaveManager& r) { r.UseGold(100); }, 0, 700},
        PaymentCase{"ShopShuriken", 1000, 4500, [](SaveManager& r) { r.BuyShurikenShop(5000); }, 0, 500},
        PaymentCase{"PotionBelowZero", 100, 1000, [](SaveManager& r) { r.BuyPotion(); }, -200, 1000, false},
        PaymentCase{"HeartBelowZero", 100, 1000, [](SaveManager& r) { r.BuyHeart(); }, -400, 1000, false},
        PaymentCase{"KillGold", 7, 1000, [](SaveManager& r) { r.GetGold(1); }, 8, 1000},
        // Gold stops at the top instead of wrapping round to a debt.
        PaymentCase{"KillGoldAtTheTop", INT_MAX, 0, [](SaveManager& r) { r.GetGold(1); }, INT_MAX, 0}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

// The label is refreshed at once, 10 + 500 = 510, while the stored amount stays 0. Code that needs
// the bought gold to survive has to save afterwards.
TEST_F(Economy, BoughtGoldShowsInTheWalletButWaitsForTheNextSave) {
    record().gold = 10;
    record().BuyGold(500);
    EXPECT_EQ(record().buyGold, 500);
    EXPECT_EQ(hud().goldText->text(), "510");
    EXPECT_EQ(Stored()["buyGold"], 0);
}

// ---- Every purchase stores the record ----

struct PurchaseCase {
    // One purchase with a check that gets the record as it was before and after, so rows can state
    // differences instead of fixed totals.
    const char* name;
    std::function<void(SaveManager&)> buy;
    std::function<void(const SaveManager&, const SaveManager&)> check;  // (before, after)
};

class Purchases : public Economy, public ::testing::WithParamInterface<PurchaseCase> {};

// Gold and crystals are set in memory without saving. The final comparison therefore also fails if
// a purchase stores just the field it changed, since the 2000 gold would be absent from the store.
TEST_P(Purchases, ChangeTheirFieldsAndStoreTheWholeRecord) {
    const PurchaseCase& c = GetParam();
    record().gold = 2000;
    // Exactly the price of the UseCrystal row, which makes that row test the boundary: 30 - 30
    // leaves 0.
    record().crystal = 30;
    // The snapshot must be taken before the purchase, because record() returns a reference to the
    // object being changed.
    SaveManager before(record());
    c.buy(record());
    c.check(before, record());
    EXPECT_EQ(Stored(), Live());
}

// Each row names the fields its purchase must change. Storing is not repeated in the rows, as the
// shared test body checks it for all of them.
INSTANTIATE_TEST_SUITE_P(
    Table, Purchases,
    ::testing::Values(PurchaseCase{"Potion", [](SaveManager& r) { r.BuyPotion(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.hpPotion, b.hpPotion + 1);
                                       EXPECT_EQ(a.gold, b.gold - 300);
                                   }},
                      PurchaseCase{"Heart", [](SaveManager& r) { r.BuyHeart(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.addedHp, b.addedHp + 10);
                                       EXPECT_EQ(a.gold, b.gold - 500);
                                   }},
                      PurchaseCase{"PowerUp", [](SaveManager& r) { r.PowerUp(); },
                                   [](const SaveManager& b, const SaveManager& a) { EXPECT_EQ(a.power, b.power + 5); }},
                      PurchaseCase{"RangeUp", [](SaveManager& r) { r.RangeUp(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.attackRange, b.attackRange + 2);
                                       // The sensor has to follow the record at once: its radius
                                       // is the range plus 12.5, so a range of 10 would give 22.5.
                                       EXPECT_FLOAT_EQ(Player::instance->rangeSensor->radius,
                                                       static_cast<float>(a.attackRange) + 12.5f);
                                   }},
                      PurchaseCase{"GuideMissile",
                                   [](SaveManager& r) {
                                       // Cleared first, so that finding the flag true afterwards
                                       // proves the call set it.
                                       r.guideMissile = false;
                                       r.GuideMissile();
                                   },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_TRUE(a.guideMissile);
                                       EXPECT_EQ(a.guideMissileAmount, b.guideMissileAmount + 1);
                                   }},
                      PurchaseCase{"Shuriken", [](SaveManager& r) { r.BuyShuriken(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.shurikenAmount, b.shurikenAmount + 1);
                                       // BuyShuriken takes no gold; payment belongs to
                                       // BuyShurikenShop, which is given the price.
                                       EXPECT_EQ(a.gold, b.gold);
                                       // The count and the list of spawned objects must grow
                                       // together, otherwise the bought shuriken would not appear
                                       // until a later load.
                                       EXPECT_EQ(a.shurikentinkerbell.size(), b.shurikentinkerbell.size() + 1);
                                   }},
                      PurchaseCase{"Tinkerbell", [](SaveManager& r) { r.BuyTinkerbell(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.tinkerbellAmount, b.tinkerbellAmount + 1);
                                       EXPECT_EQ(a.shurikentinkerbell.size(), b.shurikentinkerbell.size() + 1);
                                   }},
                      PurchaseCase{"Knight", [](SaveManager& r) { r.BuyKnight(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.fellowsAmount.size(), b.fellowsAmount.size() + 1);
                                       // New fellows go to the end, which keeps the list in order
                                       // of purchase.
                                       EXPECT_EQ(a.fellowsAmount.back(), SaveManager::kKnight);
                                       EXPECT_EQ(a.gold, b.gold);
                                   }},
                      PurchaseCase{"Archer", [](SaveManager& r) { r.BuyArcher(); },
                                   [](const SaveManager& b, const SaveManager& a) {
                                       EXPECT_EQ(a.fellowsAmount.size(), b.fellowsAmount.size() + 1);
                                       EXPECT_EQ(a.fellowsAmount.back(), SaveManager::kArcher);
                                   }},
                      PurchaseCase{
                          "GetCrystal", [](SaveManager& r) { r.GetCrystal(5); },
                          [](const SaveManager& b, const SaveManager& a) { EXPECT_EQ(a.crystal, b.crystal + 5); }},
                      PurchaseCase{"UseCrystal", [](SaveManager& r) { r.UseCrystal(30); },
                                   [](const SaveManager&, const SaveManager& a) { EXPECT_EQ(a.crystal, 0); }},
                      // Too few crystals: nothing changes, but the record is stored all the same.
                      PurchaseCase{"UseTooManyCrystals",
                                   [](SaveManager& r) {
                                       // One crystal short of the price. This runs after the
                                       // snapshot was taken, so the check compares with 29 and
                                       // ignores the earlier record.
                                       r.crystal = 29;
                                       r.UseCrystal(30);
                                   },
                                   [](const SaveManager&, const SaveManager& a) { EXPECT_EQ(a.crystal, 29); }}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

// A heart raises current hit points by 10 along with the maximum: 400 becomes 410. The label shows
// the maximum as addedHp plus a base of 100.
TEST_F(Economy, AHeartRaisesTheMagesHitPointsAndTheirDisplay) {
    Player& mage = *Player::instance;
    mage.currentHp = 400.0f;
    record().BuyHeart();
    EXPECT_FLOAT_EQ(mage.currentHp, 410.0f);
    Frames(16);  // the label reveals its new text over a quarter of a real second
    EXPECT_EQ(hud().hpText->text(), "410 / " + std::to_string(record().addedHp + 100));
}

// Starts from all tiers at 3 and lowers one at a time to 2, so an element left out of the
// condition is caught, and its index is printed on failure.
TEST_F(Economy, MagicMasterNeedsEveryTierAtThree) {
    SetTiers(3, 3, 3, 3, 3);
    EXPECT_TRUE(record().IsMagicMaster());
    for (int element = 0; element < 5; ++element) {
        int tiers[5] = {3, 3, 3, 3, 3};
        tiers[element] = 2;
        SetTiers(tiers[0], tiers[1], tiers[2], tiers[3], tiers[4]);
        EXPECT_FALSE(record().IsMagicMaster()) << element;
    }
}

// ---- The kill counter ----

struct CardCase {
    // Five tiers in the order fire, ice, wind, lightning, blackhole, and whether the card panel
    // should open for them.
    const char* name;
    int tiers[5];
    bool cardShown;
};

class CardStep : public Economy, public ::testing::WithParamInterface<CardCase> {};

// The count goes from 9 to 10 and meets the bonus, so the bonus doubles to 20 and the count
// returns to 0. The label shows the kills left, 20 - 0. This happens even when all is mastered;
// just the panel depends on the tiers.
TEST_P(CardStep, TheKillThatReachesTheBonusDoublesItAndOpensTheCardsUnlessAllIsMastered) {
    const CardCase& c = GetParam();
    SetTiers(c.tiers[0], c.tiers[1], c.tiers[2], c.tiers[3], c.tiers[4]);
    record().killBonus = 10;
    record().killCount = 9;
    // Kept as a starting value because the kill also pays one gold, whatever amount the stored
    // game began with.
    const int gold = record().gold;
    record().EnemyDieCount();
    EXPECT_EQ(record().gold, gold + 1);
    EXPECT_EQ(record().killBonus, 20);
    EXPECT_EQ(record().killCount, 0);
    EXPECT_EQ(KillLabel(), "20");
    EXPECT_EQ(Stored()["killBonus"], 20);
    EXPECT_EQ(CardPanel().gameObject().activeSelf(), c.cardShown);
    // The remaining checks concern the opening animation, which applies only to a shown panel.
    if (!c.cardShown) return;
    // It pops in from nothing on real time, so it grows while the clock stands.
    EXPECT_EQ(CardPanel().localScale(), Vector3(0.0f));
    // With game time stopped, growth over the next frames can come only from real time.
    engine::Time::SetTimeScale(0.0f);
    Frames(40);
    EXPECT_EQ(CardPanel().localScale(), Vector3(1.0f));
}

// A single tier below three is enough to open the cards, and the comparison is "at least three",
// not "exactly three".
INSTANTIATE_TEST_SUITE_P(Table, CardStep,
                         ::testing::Values(CardCase{"AllMastered", {3, 3, 3, 3, 3}, false},
                                           CardCase{"OneBelowThree", {3, 3, 2, 3, 3}, true},
                                           CardCase{"NoneLearned", {0, 0, 0, 0, 0}, true},
                                           // Above three counts as mastered.
                                           CardCase{"AboveThree", {4, 3, 3, 3, 5}, false}),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

TEST_F(Economy, CardsComeAfterTenTwentyFortyFurtherKills) {
    // Unmastered tiers are needed here, or no kill would open the panel.
    SetTiers(1, 0, 0, 0, 0);
    record().killBonus = 10;
    record().killCount = 0;
    std::vector<int> cardKills;
    for (int kill = 1; kill <= 70; ++kill) {
        // The panel is closed before each kill, so finding it open afterwards means this very kill
        // opened it.
        CardPanel().gameObject().SetActive(false);
        record().EnemyDieCount();
        if (CardPanel().gameObject().activeSelf()) cardKills.push_back(kill);
    }
    // The count restarts after each card while the bonus doubles: 10, then 10 + 20 = 30, then 30 +
    // 40 = 70. The bonus is 80 by then.
    EXPECT_EQ(cardKills, std::vector<int>({10, 30, 70}));
    EXPECT_EQ(record().killBonus, 80);
    EXPECT_EQ(KillLabel(), "80");
}

TEST_F(Economy, TheBonusStopsAtTheTopInsteadOfWrapping) {
    // The smallest bonus whose double no longer fits an int. The count is set one below it, so a
    // single kill triggers the doubling.
    record().killBonus = INT_MAX / 2 + 1;
    record().killCount = record().killBonus - 1;
    record().EnemyDieCount();
    EXPECT_EQ(record().killBonus, INT_MAX);
    EXPECT_EQ(record().killCount, 0);
}

// Short of the bonus, only the count moves: 3 becomes 4, and the label shows 10 - 4 = 6.
TEST_F(Economy, AKillBelowTheBonusCountsAndShowsTheKillsLeft) {
    record().killBonus = 10;
    record().killCount = 3;
    record().EnemyDieCount();
    EXPECT_EQ(record().killCount, 4);
    EXPECT_EQ(record().killBonus, 10);
    EXPECT_EQ(KillLabel(), "6");
    EXPECT_FALSE(CardPanel().gameObject().activeSelf());
}

// The count stands one kill short of a card, so any leak of a fever kill into the normal counter
// would double the bonus and open the panel. Instead the combo goes from 3 to 4 and its time is
// set back to 1.
TEST_F(Economy, AFeverKillLinksTheComboInsteadOfCountingTowardACard) {
    SetTiers(1, 1, 1, 1, 1);
    record().fever = true;
    record().killBonus = 10;
    record().killCount = 9;
    record().comboKill = 3;
    record().comboTime = 0.2f;
    const int gold = record().gold;
    record().EnemyDieCount();
    EXPECT_EQ(record().gold, gold + 1);
    EXPECT_EQ(record().comboKill, 4);
    EXPECT_FLOAT_EQ(record().comboTime, 1.0f);
    EXPECT_EQ(record().killCount, 9);
    EXPECT_EQ(record().killBonus, 10);
    EXPECT_FALSE(CardPanel().gameObject().activeSelf());
    // During fever the label shows the combo count, not the kills left, which would read 1 here.
    EXPECT_EQ(KillLabel(), "4");
}

// The parent of the label is scaled, not the label itself. Frames are sampled twice: enlarged
// after 4, and exactly back at 1 after 14, so repeated pulses must not leave a lasting size.
TEST_F(Economy, AFeverKillPulsesTheKillLabelsHolderOnRealTime) {
    record().fever = true;
    engine::Transform& holder = *hud().killCountText->transform().parent();
    ASSERT_NE(&holder, &hud().transform()) << "the pulse would scale the whole HUD";
    engine::Time::SetTimeScale(0.0f);
    record().EnemyDieCount();
    Frames(4);
    EXPECT_GT(holder.localScale().x, 1.0f);
    Frames(10);
    EXPECT_EQ(holder.localScale(), Vector3(1.0f));
}

// ---- The run's companions ----

class Companions : public ::testing::Test {
protected:
    // A stored game with these counts, started again.
    void Start(int shurikens, int tinkerbells, std::vector<int> fellows = {}) {
        // The record must be in the directory before the scene is created, because loading reads
        // the counts from there.
        testsupport::StoreRecord(dir, [&](SaveManager& r) {
            r.phase = 1;
            r.shurikenAmount = shurikens;
            r.tinkerbellAmount = tinkerbells;
            r.fellowsAmount = fellows;
        });
        game = std::make_unique<testsupport::SceneWorld>(dir);
        // One frame runs so that the tests begin with the scene started and the companions
        // spawned.
        game->Frames(1);
    }
    SaveManager& record() { return *SaveManager::instance; }
    static engine::Transform& OrbitParent() { return *Player::instance->orbits[0]->transform().parent(); }
    // Finds a ring by its child index under the object named "Shuriken" beside the orbits. Neither
    // lookup is checked, so a game must be running and the index must exist.
    static engine::Transform& Ring(int i) { return *OrbitParent().Find("Shuriken")->GetChild(i); }
    // Counts listed objects that are really visible: empty references are skipped, and an object
    // under a switched-off parent does not count.
    int Showing(const char* name) {
        int count = 0;
        for (const auto& object : record().shurikentinkerbell) {
            if (object && object->name() == name && object->activeInHierarchy()) ++count;
        }
        return count;
    }

    // Declared before the game, so it is destroyed after it and the directory outlives the world
    // that uses it.
    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

TEST_F(Companions, LoadSpawnsOneShurikenPerRingInTurnAndTheFlyingCompanionsBesideTheOrbits) {
    Start(6, 2);
    const auto& list = record().shurikentinkerbell;
    // Shurikens come first in the list and tinkerbells after them: entries 0 to 5, then 6 and 7.
    // The assertion stops the test before a short list is indexed.
    ASSERT_EQ(list.size(), 8u);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(list[i]) << i;
        const engine::Transform& shuriken = list[i]->transform();
        EXPECT_EQ(list[i]->name(), "Shuriken");
        EXPECT_TRUE(list[i]->activeInHierarchy());
        // Six shurikens over four rings land on 0, 1, 2, 3, 0, 1. Addresses are compared, so the
        // parent must be that very ring.
        EXPECT_EQ(shuriken.parent(), &Ring(i % 4)) << i;
        EXPECT_FLOAT_EQ(shuriken.localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(shuriken.localPosition().z, 0.0f);
        // Height is checked as a range because it may differ from one shuriken to the next; the
        // other two axes are fixed.
        EXPECT_GE(shuriken.localPosition().y, 0.25f);
        EXPECT_LE(shuriken.localPosition().y, 1.25f);
    }
    for (int i = 6; i < 8; ++i) {
        const engine::Transform& tinkerbell = list[i]->transform();
        EXPECT_EQ(list[i]->name(), "Tinkerbell");
        EXPECT_EQ(tinkerbell.parent(), &OrbitParent());
        EXPECT_FLOAT_EQ(tinkerbell.localPosition().x, 2.0f);
        EXPECT_FLOAT_EQ(tinkerbell.localPosition().z, 0.0f);
        EXPECT_GE(tinkerbell.localPosition().y, 0.5f);
        EXPECT_LE(tinkerbell.localPosition().y, 1.0f);
    }
    // They are companions, not effects: they stay out.
    game->Frames(5 * 60);
    EXPECT_EQ(Showing("Shuriken"), 6);
    EXPECT_EQ(Showing("Tinkerbell"), 2);
}

TEST_F(Companions, LoadAgainSwitchesTheOldOnesOffAndRebuildsFromTheCounts) {
    Start(3, 1);
    // A copy of the references, since loading rebuilds the list and the old objects could not be
    // followed through it.
    const std::vector<engine::Ref<engine::GameObject>> first = record().shurikentinkerbell;
    record().shurikenAmount = 2;
    // Saved first, as Load takes the counts from the store and would otherwise bring back 3
    // shurikens.
    record().Save();
    record().Load();
    // Two shurikens and one tinkerbell make 3. Four objects existed before, so one of the old ones
    // has to stay off.
    EXPECT_EQ(record().shurikentinkerbell.size(), 3u);
    EXPECT_EQ(Showing("Shuriken"), 2);
    EXPECT_EQ(Showing("Tinkerbell"), 1);
    int showing = 0;
    for (const auto& object : first)
        showing += object->activeSelf() ? 1 : 0;
    // The pool hands the same members out again: none is left over or lost.
    EXPECT_EQ(showing, 3);
    // Still the three from the first load: respawning two did not make the pool grow.
    EXPECT_EQ(ObjectPooler::instance->MemberCount("Shuriken"), 3);
}

// Buying uses the count after the purchase, 5 % 4 = 1, whereas loading uses the zero-based index,
// which would put the fifth shuriken on ring 4 % 4 = 0.
TEST_F(Companions, ABoughtShurikenTakesTheRingOfItsNewCount) {
    Start(4, 0);
    record().BuyShuriken();
    ASSERT_EQ(record().shurikentinkerbell.size(), 5u);
    EXPECT_EQ(record().shurikentinkerbell.back()->transform().parent(), &Ring(5 % 4));
}

// The list covers both kinds, so the tinkerbell goes off too. The counts survive, which leaves the
// record able to describe the companions again.
TEST_F(Companions, RemoveShurikenSwitchesThemOffAndKeepsTheCounts) {
    Start(4, 1);
    const std::vector<engine::Ref<engine::GameObject>> spawned = record().shurikentinkerbell;
    record().RemoveShuriken();
    EXPECT_TRUE(record().shurikentinkerbell.empty());
    for (const auto& object : spawned)
        EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(record().shurikenAmount, 4);
    EXPECT_EQ(record().tinkerbellAmount, 1);
}

TEST_F(Companions, GroundCompanionsAreClonedInOrderOfPurchaseNearTheMageAndListed) {
    // Entries other than a knight or an archer are skipped.
    Start(0, 0, {SaveManager::kKnight, SaveManager::kArcher, 7, SaveManager::kKnight});
    // A reference to the live list, so the archer bought further down appears in it without
    // fetching it again.
    const auto& fellows = record().fellowList;
    ASSERT_EQ(fellows.size(), 3u);
    const char* const names[] = {"Knight", "Archer", "Knight"};
    const Vector3 mage = Player::instance->transform().position();
    for (std::size_t i = 0; i < fellows.size(); ++i) {
        ASSERT_TRUE(fellows[i]);
        EXPECT_EQ(fellows[i]->name(), names[i]);
        EXPECT_FALSE(fellows[i]->isPrefab());
        const Vector3 at = fellows[i]->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // Each fellow stands a whole number of units from the mage, from -3 to 2 on both ground
        // axes. The small tolerance absorbs rounding from subtracting positions.
        for (const float offset : {at.x - mage.x, at.z - mage.z}) {
            EXPECT_GE(offset, -3.0f);
            EXPECT_LE(offset, 2.0f);
            EXPECT_NEAR(offset, std::round(offset), 1e-4f);
        }
    }
    EXPECT_GE(ObjectPooler::instance->MemberCount("Dust"), 1);

    record().BuyArcher();
    ASSERT_EQ(fellows.size(), 4u);
    EXPECT_EQ(fellows.back()->name(), "Archer");
    // The skipped 7 remains in the stored list, so that list has five entries while four fellows
    // exist. The two must not be matched by index.
    EXPECT_EQ(record().fellowsAmount, std::vector<int>({SaveManager::kKnight, SaveManager::kArcher, 7,
                                                        SaveManager::kKnight, SaveManager::kArcher}));
}

// ---- What play can give stops where the record's ranges do ----

struct AtTheLimitCase {
    // One capped quantity: how to bring it to the edge, the call that would push it over, how to
    // read it and the value it must hold afterwards.
    const char* what;
    std::function<void(SaveManager&)> fill;  // brings the record to the limit
    std::function<void(SaveManager&)> gain;
    std::function<int(const SaveManager&)> count;
    int limit;
};

class EconomyAtTheLimit : public Economy, public ::testing::WithParamInterface<AtTheLimitCase> {};

TEST_P(EconomyAtTheLimit, GainsNothingMoreAndSpawnsNothingMore) {
    SaveManager& saved = record();
    GetParam().fill(saved);
    // Sizes are taken after filling. Filling changes numbers only and spawns nothing, so any
    // growth seen later comes from the gain.
    const std::size_t companions = saved.shurikentinkerbell.size();
    const std::size_t fellows = saved.fellowList.size();
    GetParam().gain(saved);
    EXPECT_EQ(GetParam().count(saved), GetParam().limit);
    EXPECT_EQ(saved.shurikentinkerbell.size(), companions);
    EXPECT_EQ(saved.fellowList.size(), fellows);
}

// Most rows start at the cap itself. Power starts 1 below and gains 5, and hit points start 3
// below and gain 10, so these two must be cut to the cap instead of being refused or overshooting.
INSTANTIATE_TEST_SUITE_P(
    Limits, EconomyAtTheLimit,
    ::testing::Values(
        AtTheLimitCase{.what = "Shurikens",
                       .fill = [](SaveManager& r) { r.shurikenAmount = SaveManager::kMaxShurikens; },
                       .gain = [](SaveManager& r) { r.BuyShuriken(); },
                       .count = [](const SaveManager& r) { return r.shurikenAmount; },
                       .limit = SaveManager::kMaxShurikens},
        AtTheLimitCase{.what = "ShurikensFromTheShop",
                       .fill = [](SaveManager& r) { r.shurikenAmount = SaveManager::kMaxShurikens; },
                       .gain = [](SaveManager& r) { r.BuyShurikenShop(0); },
                       .count = [](const SaveManager& r) { return r.shurikenAmount; },
                       .limit = SaveManager::kMaxShurikens},
        AtTheLimitCase{.what = "Tinkerbells",
                       .fill = [](SaveManager& r) { r.tinkerbellAmount = SaveManager::kMaxTinkerbells; },
                       .gain = [](SaveManager& r) { r.BuyTinkerbell(); },
                       .count = [](const SaveManager& r) { return r.tinkerbellAmount; },
                       .limit = SaveManager::kMaxTinkerbells},
        AtTheLimitCase{.what = "Fellows",
                       .fill = [](SaveManager& r) { r.fellowsAmount.assign(SaveManager::kMaxFellows, 0); },
                       .gain = [](SaveManager& r) { r.BuyKnight(); },
                       .count = [](const SaveManager& r) { return static_cast<int>(r.fellowsAmount.size()); },
                       .limit = SaveManager::kMaxFellows},
        AtTheLimitCase{.what = "GuidedShots",
                       .fill = [](SaveManager& r) { r.guideMissileAmount = SaveManager::kMaxGuideMissiles; },
                       .gain = [](SaveManager& r) { r.GuideMissile(); },
                       .count = [](const SaveManager& r) { return r.guideMissileAmount; },
                       .limit = SaveManager::kMaxGuideMissiles},
        AtTheLimitCase{.what = "Power",
                       .fill = [](SaveManager& r) { r.power = SaveManager::kMaxPower - 1; },
                       .gain = [](SaveManager& r) { r.PowerUp(); },
                       .count = [](const SaveManager& r) { return r.power; },
                       .limit = SaveManager::kMaxPower},
        AtTheLimitCase{.what = "AttackRange",
                       .fill = [](SaveManager& r) { r.attackRange = SaveManager::kMaxAttackRange; },
                       .gain = [](SaveManager& r) { r.RangeUp(); },
                       .count = [](const SaveManager& r) { return r.attackRange; },
                       .limit = SaveManager::kMaxAttackRange},
        AtTheLimitCase{.what = "HitPoints",
                       .fill = [](SaveManager& r) { r.addedHp = SaveManager::kMaxAddedHp - 3; },
                       .gain = [](SaveManager& r) { r.BuyHeart(); },
                       .count = [](const SaveManager& r) { return r.addedHp; },
                       .limit = SaveManager::kMaxAddedHp},
        AtTheLimitCase{.what = "Potions",
                       .fill = [](SaveManager& r) { r.hpPotion = INT_MAX; },
                       .gain = [](SaveManager& r) { r.BuyPotion(); },
                       .count = [](const SaveManager& r) { return r.hpPotion; },
                       .limit = INT_MAX}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
