/*
 * Tests how the player gains and strengthens magic: dealt cards raise the tier of an element, and
 * upgrade rows turn gold into levels. Both sides write to the shared record, so the tests read the
 * outcome there as well as in the texts that the widgets show. Opening a card set or the upgrade
 * panel is what fills its widgets, which is why record fields are set first and the opening comes
 * after. Some tests restart the game in the middle to show what was really stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "support/LearningGameTest.hpp"

namespace {

// One frame at 60 frames per second. It passes after each half of a touch, so that press and
// release are not handed over in the same frame.
constexpr float kFrameSecondsForTouch = 1.0f / 60.0f;

class Progression : public testsupport::LearningGameTest {
protected:
    // Nothing is checked on the way, so the index must name an existing child that carries a
    // SelectMagic. The sets here hold three, 0 to 2.
    SelectMagic& Card(int index) {
        return *hud->selectMagic->GetChild(index)->gameObject().GetComponent<SelectMagic>();
    }
    // The list order must match the element numbers: Row(2), for instance, is the wind row, and
    // its test reads windLevel.
    UpgradeMagic& Row(int element) {
        static const char* const rows[] = {"FireRow", "IceRow", "WindRow", "LightningRow", "BlackholeRow"};
        return *hud->upgradeMagic->Find(rows[element])->gameObject().GetComponent<UpgradeMagic>();
    }

};

TEST_F(Progression, TheKillCounterOpensThreeCardsThatOfferTheNextTierAndTakingOneRaisesIt) {
    // With these two values a single call to EnemyDieCount is enough to open the set.
    record->killBonus = 1;
    record->killCount = 0;
    record->EnemyDieCount();
    ASSERT_TRUE(hud->selectMagic->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) {
        // grade holds the tier already reached, while the label names the one on offer, so tier 0
        // reads "Lv 1".
        EXPECT_EQ(Card(i).grade, 0);
        EXPECT_EQ(Card(i).textLabel->text(), "Lv 1");
    }
    SelectMagic& card = Card(2);
    // The element is drawn, not fixed, so it is read from the card to know which tier of the
    // record should rise.
    const int element = static_cast<int>(card.magicType);
    card.OnSelectMagic();
    EXPECT_EQ(MagicProgress::Tier(*record, element), 1);
    EXPECT_FALSE(hud->selectMagic->gameObject().activeSelf());
}

// Cards are drawn from the world's seeded numbers: the same seed draws the same cards.
TEST_F(Progression, TheSameSeedDrawsTheSameCards) {
    // Switching the set on deals the cards. Joining the three element numbers into one string
    // makes the comparison cover their order too.
    const auto draw = [this] {
        std::string elements;
        hud->selectMagic->gameObject().SetActive(true);
        for (int i = 0; i < 3; ++i)
            elements += std::to_string(static_cast<int>(Card(i).magicType));
        return elements;
    };
    const std::string first = draw();
    // A second draw without the restart would go on with later random numbers. The lambda reaches
    // hud through this, so it uses the one the fixture holds after the restart.
    Restart();
    EXPECT_EQ(draw(), first);
}

struct CardCase {
    SelectMagic::MagicType type;
    // The stored tier before the card is taken. The level text is one higher, except at tier 3,
    // where it stays "Lv 3".
    int tier;
    const char* level;
    const char* name;
    const char* lead;  // the description's first line
};

class CardTexts : public Progression, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTexts, ACardShowsItsLevelNameAndDescriptionForTheTierItWasDrawnAt) {
    const CardCase& c = GetParam();
    SelectMagic& card = Card(0);
    // Tier returns a reference into the record, so this assignment stores the tier.
    MagicProgress::Tier(*record, static_cast<int>(c.type)) = c.tier;
    hud->selectMagic->gameObject().SetActive(true);
    // Opening the set dealt some random element. It is replaced here, and Fill must run again so
    // that grade and texts belong to the new one.
    card.magicType = c.type;
    card.Fill();
    EXPECT_EQ(card.grade, c.tier);
    EXPECT_EQ(card.textLabel->text(), c.level);
    EXPECT_EQ(card.magicTypeText->text(), c.name);
    // A search from the end that is limited to position 0 can match only at the start, so this is
    // a prefix test. What follows the lead is left open.
    EXPECT_EQ(card.descText->text().rfind(c.lead, 0), 0u) << card.descText->text();
}

INSTANTIATE_TEST_SUITE_P(
    Elements, CardTexts,
    ::testing::Values(CardCase{SelectMagic::MagicType::Fire, 0, "Lv 1", "Fire", "Powerful magic.\npower : "},
                      CardCase{SelectMagic::MagicType::BlackHole, 1, "Lv 2", "Gravity", "pull enemies using gravity."},
                      CardCase{SelectMagic::MagicType::BlackHole, 2, "Lv 3", "Gravity",
                               "Send enemies another space time\nexcept bosses."},
                      CardCase{SelectMagic::MagicType::Lightning, 3, "Lv 3", "Lightning", "short cooldown time."}));

// The draw itself is random; these take the card as drawn and set what it offers.
TEST_F(Progression, ATierThreeCardChangesNothingButClosesTheSetAndTwoCardsOfOneElementRaiseItOnce) {
    hud->selectMagic->gameObject().SetActive(true);
    SelectMagic& card = Card(0);
    card.magicType = SelectMagic::MagicType::Ice;
    card.grade = 3;
    // Card and record both stand at the top tier. Taking the card must leave 3 rather than write
    // 4.
    record->ice = 3;
    card.OnSelectMagic();
    EXPECT_EQ(record->ice, 3);
    EXPECT_FALSE(hud->selectMagic->gameObject().activeSelf());

    record->wind = 1;
    hud->selectMagic->gameObject().SetActive(true);
    // Both cards offer the step from 1 to 2. A set that applied each matching card would end at 3.
    for (int i = 0; i < 2; ++i) {
        Card(i).magicType = SelectMagic::MagicType::Wind;
        Card(i).grade = 1;
    }
    Card(1).OnSelectMagic();
    EXPECT_EQ(record->wind, 2);
}

// A stored tier past the tables reads their last entry.
TEST_F(Progression, AStoredTierOutOfRangeReadsTheLastEntry) {
    record->fire = 40;
    hud->selectMagic->gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) {
        // Fire may not be among the dealt cards, so this check runs only when it is. The row check
        // below runs in either case.
        if (Card(i).magicType == SelectMagic::MagicType::Fire) {
            EXPECT_EQ(Card(i).grade, 3);
        }
    }
    hud->ShowMagicUpgrade();
    EXPECT_EQ(Row(0).levelText->text(), "0");
}

// ---- The upgrade rows ----

TEST_F(Progression, AnUnlearnedRowShowsZeroesAndStillSellsALevelStoredWithItsPayment) {
    // The first level costs 100 and the second 200, so this gold pays for exactly one: 150 - 100 =
    // 50 remains.
    record->gold = 150;
    record->buyGold = 0;
    hud->ShowMagicUpgrade();
    UpgradeMagic& row = Row(2);
    EXPECT_EQ(row.defaultSpeedText->text(), "Default Cooldown : 0");
    EXPECT_EQ(row.levelPerSpeedText->text(), "Cooldown reduction : 0");
    EXPECT_EQ(row.finalSpeedText->text(), "Cooldown : 0");
    EXPECT_EQ(row.valueText->text(), "100");
    row.Upgrade();
    EXPECT_EQ(record->windLevel, 1);
    EXPECT_EQ(record->gold, 50);
    EXPECT_EQ(row.valueText->text(), "200");
    row.Upgrade();  // 50 is short of 200
    EXPECT_EQ(record->windLevel, 1);
    EXPECT_EQ(record->gold, 50);

    // A quit right after the press keeps the level paid for.
    Restart();
    EXPECT_EQ(record->windLevel, 1);
    EXPECT_EQ(record->gold, 50);
}

TEST_F(Progression, ALearnedRowShowsItsCooldownsAndAtLevelNineMaxWithoutAButton) {
    record->fire = 2;
    record->fireLevel = 3;
    // Ample gold, so that the refusal at level nine comes from the level and not from a lack of
    // money.
    record->gold = 100000;
    hud->ShowMagicUpgrade();
    UpgradeMagic& row = Row(0);
    EXPECT_EQ(row.defaultSpeedText->text(), "Default Cooldown : 23");
    EXPECT_EQ(row.levelPerSpeedText->text(), "Cooldown reduction : 6");
    // The default less the reduction: 23 - 6 = 17.
    EXPECT_EQ(row.finalSpeedText->text(), "Cooldown : 17");
    EXPECT_EQ(row.image->sprite, "FireIcon2");
    record->fireLevel = 9;
    // The level was written straight into the record, so the row is told to read it again.
    row.Refresh();
    EXPECT_EQ(row.levelText->text(), "Max");
    EXPECT_FALSE(row.upgradeButton->activeSelf());
    row.Upgrade();  // a press that slipped through is refused
    EXPECT_EQ(record->fireLevel, 9);
    EXPECT_EQ(record->gold, 100000);
}

// The learn-magic button opens its panel over a stopped game; a touch on one of its cards learns that magic,
// kept through a quit, and the set goes; the close runs the game again and the next opening deals anew.
TEST_F(Progression, TheLearnMagicPanelTeachesTheTouchedCardsMagic) {
    const auto touch = [this](const engine::Transform& widget) {
        // The position is taken once, before the press, and both events carry the same pointer id
        // so that they form one touch.
        const engine::Vector2 at = widget.gameObject().GetComponent<engine::RectShape>()->ScreenRect().center();
        engine::Input& input = game->world().System<engine::Input>();
        input.InjectPointerDown(4, at);
        Seconds(kFrameSecondsForTouch);
        input.InjectPointerUp(4, at);
        Seconds(kFrameSecondsForTouch);
    };
    engine::Transform* opener = hud->transform().Find("LearnMagicButton");
    ASSERT_NE(opener, nullptr);
    touch(*opener);
    Seconds(2.0f);  // the panel and its three cards have popped in
    engine::Transform& panel = *hud->learnMagic;
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(panel.Find("LearnMagicTitle")->gameObject().GetComponent<engine::Text>()->text(), "Choose a magic to learn");
    ASSERT_TRUE(hud->learnMagicCards && hud->learnMagicCards->activeInHierarchy());
    engine::Transform& cards = hud->learnMagicCards->transform();
    ASSERT_EQ(cards.childCount(), 3);
    SelectMagic& card = *cards.GetChild(1)->gameObject().GetComponent<SelectMagic>();
    const int element = static_cast<int>(card.magicType);
    // Noted before the touch, because the touch changes the tier in the record.
    const int tier = MagicProgress::Tier(*record, element);
    EXPECT_EQ(card.grade, tier);
    EXPECT_FALSE(card.descText->text().empty());
    touch(*cards.GetChild(1));
    // The drawn card may belong to an element already at the top, whose tier then stays as it is.
    EXPECT_EQ(MagicProgress::Tier(*record, element), std::min(tier + 1, MagicProgress::kMaxTier));
    EXPECT_FALSE(hud->learnMagicCards->activeSelf());
    // Taking a card hides only the set. The panel stays open and needs its own button.
    touch(*panel.Find("CloseButton"));
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    touch(*opener);
    EXPECT_TRUE(hud->learnMagicCards->activeInHierarchy());

    Restart();
    // Only the copied numbers are used after the restart. References such as card and panel were
    // taken before it.
    EXPECT_EQ(MagicProgress::Tier(*record, element), std::min(tier + 1, MagicProgress::kMaxTier));
}

}  // namespace
