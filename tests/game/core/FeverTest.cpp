#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "game/player/Player.hpp"
#include "support/LearningGameTest.hpp"

namespace {

// Fire at tier 2 and ice at 1 before any fever.
class FeverGame : public testsupport::LearningGameTest {
protected:
    void EditRecord(SaveManager& stored) override {
        stored.fire = 2;
        stored.ice = 1;
    }
    std::string Label(const engine::Ref<engine::Text>& label) { return label ? label->text() : "<none>"; }
    bool FeverButtonClickable() { return hud->buttonFever->GetComponent<engine::Button>()->interactable; }
};

TEST_F(FeverGame, TheButtonStartsOneFeverOfThreeMinutesAndItsEndBringsTheTiersBack) {
    hud->FeverTimeAD();
    EXPECT_TRUE(record->fever);
    EXPECT_EQ(record->rewardPlay, 1);
    EXPECT_FALSE(FeverButtonClickable());
    EXPECT_EQ(Label(hud->killcountParentText), "Combo");
    EXPECT_EQ(Label(hud->feverAdText), "2m 59s");
    EXPECT_EQ(record->tempfire, 2);
    EXPECT_EQ(record->tempice, 1);
    for (int element = 0; element < MagicProgress::kElements; ++element)
        EXPECT_EQ(MagicProgress::Tier(*record, element), 3);

    hud->FeverTimeAD();  // a second press while the fever runs does nothing
    EXPECT_EQ(record->rewardPlay, 1);

    Seconds(179.0f);
    EXPECT_EQ(Label(hud->feverAdText), "0m 0s");
    EXPECT_TRUE(record->fever);
    Seconds(1.05f);
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 2);
    EXPECT_EQ(record->ice, 1);
    EXPECT_EQ(record->wind, 0);
    EXPECT_EQ(Label(hud->feverText), "Fever time");
    EXPECT_EQ(Label(hud->feverAdText), "");
    EXPECT_EQ(Label(hud->killcountParentText), "Bonus");
    EXPECT_TRUE(FeverButtonClickable());
}

// The countdown is no routine of the HUD canvas: hiding the canvas (as a timeline does) and a boss's death
// holding the clock both leave it running on real time.
TEST_F(FeverGame, TheCountdownSurvivesAHiddenCanvasAndABossDeath) {
    hud->FeverTimeAD();
    hud->gameObject().SetActive(false);
    Seconds(30.0f);
    GameManager::instance->BossDie(nullptr);
    Seconds(60.0f);
    hud->gameObject().SetActive(true);
    Seconds(91.0f);
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 2);
}

// The run reset stops the fever for good: its pending tick never restores tiers over the reset's.
TEST_F(FeverGame, ARunResetDuringFeverStopsTheCountdown) {
    hud->FeverTimeAD();
    Seconds(10.0f);
    record->DieInit();
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(Label(hud->feverAdText), "");
    EXPECT_TRUE(FeverButtonClickable());
    record->fire = 1;
    Seconds(200.0f);
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 1);
    hud->FeverTimeAD();  // and a new one can start
    EXPECT_TRUE(record->fever);
}

// A quit during fever comes back out of fever with the saved tiers, a card taken meanwhile included.
TEST_F(FeverGame, AQuitDuringFeverComesBackWithTheSavedTiersAndTheCardTakenMeanwhile) {
    hud->FeverTimeAD();
    engine::Transform& cards = *hud->selectMagic;
    cards.gameObject().SetActive(true);
    SelectMagic* card = cards.GetChild(0)->gameObject().GetComponent<SelectMagic>();
    card->magicType = SelectMagic::MagicType::Wind;
    card->grade = record->tempwind;
    card->OnSelectMagic();
    EXPECT_EQ(record->wind, 3);
    EXPECT_EQ(record->tempwind, 1);
    record->Save();
    Restart();
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 2);
    EXPECT_EQ(record->wind, 1);
}

// Fever kills link the combo instead of stepping toward a card, and a card's threshold empties the card
// counter: the kill total counts every rewarded kill all the same, so it never reads 0 beside a scored combo.
TEST_F(FeverGame, TheKillTotalCountsCardKillsAndFeverKillsAlike) {
    const int before = record->enemyKills;
    record->killCount = 0;
    record->killBonus = 4;
    for (int i = 0; i < 4; ++i)
        record->EnemyDieCount();
    EXPECT_EQ(record->killCount, 0);  // the card came
    EXPECT_EQ(record->enemyKills, before + 4);
    hud->selectMagic->gameObject().SetActive(false);
    hud->FeverTimeAD();
    for (int i = 0; i < 35; ++i)
        record->EnemyDieCount();
    EXPECT_EQ(record->comboKill, 35);
    EXPECT_EQ(record->killCount, 0);
    EXPECT_EQ(record->enemyKills, before + 39);
}

// A quit stores the record as it stands, fever and all: the next start leaves the fever with the saved
// tiers and keeps what was paid and won meanwhile.
TEST_F(FeverGame, AQuitWithoutASaveKeepsTheCardTheGoldAndTheWonOrbit) {
    hud->FeverTimeAD();
    hud->selectMagic->gameObject().SetActive(true);
    SelectMagic* card = hud->selectMagic->GetChild(0)->gameObject().GetComponent<SelectMagic>();
    card->magicType = SelectMagic::MagicType::Lightning;
    card->grade = record->templightning;
    card->OnSelectMagic();
    record->gold = 777;
    record->orbitLevel[2] = 4;
    record->orbits[2] = true;
    Restart();
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(record->fire, 2);
    EXPECT_EQ(record->lightning, 1);
    EXPECT_EQ(record->gold, 777);
    EXPECT_EQ(record->orbitLevel[2], 4);
    EXPECT_TRUE(record->orbits[2]);
}

TEST_F(FeverGame, ACardTakenDuringFeverOutlastsTheFeversEnd) {
    hud->FeverTimeAD();
    hud->selectMagic->gameObject().SetActive(true);
    SelectMagic* card = hud->selectMagic->GetChild(1)->gameObject().GetComponent<SelectMagic>();
    // The card offers the lasting tier, not the fever's 3.
    EXPECT_EQ(card->grade, MagicProgress::SavedTier(*record, static_cast<int>(card->magicType)));
    const int element = static_cast<int>(card->magicType);
    const int raised = std::min(card->grade + 1, 3);
    card->OnSelectMagic();
    EXPECT_FALSE(hud->selectMagic->gameObject().activeSelf());
    Seconds(181.0f);
    EXPECT_FALSE(record->fever);
    EXPECT_EQ(MagicProgress::Tier(*record, element), raised);
}

// ---- The combo clock ----

struct ComboCase {
    int kills;
    engine::Ref<engine::Transform> SaveManager::*banner;  // null: none
    const char* reward;
};

class ComboBands : public FeverGame, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboBands, ACombosKillsPickItsBannerUploadAndReward) {
    const ComboCase& band = GetParam();
    record->comboRecord = 1000;  // no new-record bonus in the way
    Player::instance->currentHp = 10.0f;
    Player::instance->noDeal = true;  // the field's enemies keep their hands off
    const int addedHp = record->addedHp;
    const int shurikens = record->shurikenAmount;
    int uploads = 0;
    record->rankingUpload.AddListener([&uploads] { ++uploads; });
    hud->FeverTimeAD();
    record->comboKill = band.kills;
    record->comboTime = 0.0f;
    game->Frames(1);
    EXPECT_EQ(record->comboKill, 0);
    EXPECT_EQ(uploads, band.banner != nullptr ? 1 : 0);
    for (auto member : {&SaveManager::goodText, &SaveManager::greatText, &SaveManager::excellentText,
                        &SaveManager::fantasticText, &SaveManager::amazingText}) {
        EXPECT_EQ((record->*member)->gameObject().activeSelf(), member == band.banner) << band.kills;
    }
    Seconds(2.0f);  // the revival rises 0.7 s after its call
    if (band.banner != nullptr) {
        EXPECT_FALSE((record->*band.banner)->gameObject().activeSelf());
    }
    const std::string reward = band.reward;
    EXPECT_EQ(Player::instance->currentHp >= 100.0f + static_cast<float>(record->addedHp) - 0.5f && Player::instance->isAlive,
              reward == "heal" || reward == "hp")
        << band.kills << " hp " << Player::instance->currentHp << " alive " << Player::instance->isAlive;
    EXPECT_EQ(record->addedHp, addedHp + (reward == "hp" ? 10 : 0));
    EXPECT_EQ(hud->roullet->gameObject().activeSelf(), reward == "roulette");
    EXPECT_EQ(record->shurikenAmount, shurikens + (reward == "shuriken" ? 1 : 0));
    EXPECT_EQ(record->tempfire, reward == "master" ? 3 : 2);
    if (reward == "roulette") {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const int stage = record->phase;
        hud->DisableRoulette();
        EXPECT_EQ(record->phase, stage);  // a bonus roulette advances nothing
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ComboBands,
    ::testing::Values(ComboCase{.kills = 10, .banner = nullptr, .reward = ""},
                      ComboCase{.kills = 11, .banner = &SaveManager::goodText, .reward = ""},
                      ComboCase{.kills = 30, .banner = &SaveManager::goodText, .reward = ""},
                      ComboCase{.kills = 31, .banner = &SaveManager::greatText, .reward = "heal"},
                      ComboCase{.kills = 50, .banner = &SaveManager::greatText, .reward = "heal"},
                      ComboCase{.kills = 51, .banner = &SaveManager::excellentText, .reward = "hp"},
                      ComboCase{.kills = 70, .banner = &SaveManager::excellentText, .reward = "hp"},
                      ComboCase{.kills = 71, .banner = &SaveManager::fantasticText, .reward = "roulette"},
                      ComboCase{.kills = 90, .banner = &SaveManager::fantasticText, .reward = "roulette"},
                      ComboCase{.kills = 91, .banner = &SaveManager::fantasticText, .reward = "shuriken"},
                      ComboCase{.kills = 100, .banner = &SaveManager::fantasticText, .reward = "shuriken"},
                      ComboCase{.kills = 101, .banner = &SaveManager::amazingText, .reward = "master"}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return "Kills" + std::to_string(info.param.kills); });

TEST_F(FeverGame, AFirstComboOfTenIsARecordWithItsBonusStoredAtOnceAndALaterTenIsNot) {
    hud->FeverTimeAD();
    const int missiles = record->guideMissileAmount;
    record->comboKill = 10;
    record->comboTime = 0.0f;
    game->Frames(1);
    EXPECT_EQ(record->comboRecord, 10);
    EXPECT_EQ(Label(hud->comboRecordText), "10");
    Seconds(1.1f);
    EXPECT_EQ(record->guideMissileAmount, missiles + 1);
    EXPECT_TRUE(record->guideMissile);
    record->comboKill = 10;
    record->comboTime = 0.0f;
    Seconds(1.1f);
    EXPECT_EQ(record->guideMissileAmount, missiles + 1);

    // Both were stored as they came: a quit now keeps them.
    Restart();
    EXPECT_EQ(record->comboRecord, 10);
    EXPECT_EQ(record->guideMissileAmount, missiles + 1);
}

TEST_F(FeverGame, ACombosStillRunningAtTheFeversEndCarriesIntoTheNextFever) {
    hud->FeverTimeAD();
    Seconds(181.0f);
    ASSERT_FALSE(record->fever);
    const int best = record->comboRecord;
    record->comboKill = best + 20;
    record->comboTime = -1.0f;
    Seconds(2.0f);
    EXPECT_EQ(record->comboKill, best + 20);  // outside fever the clock neither scores nor clears it
    EXPECT_EQ(record->comboRecord, best);
    hud->FeverTimeAD();
    game->Frames(1);
    EXPECT_GE(record->comboRecord, best + 20);
}

}  // namespace
