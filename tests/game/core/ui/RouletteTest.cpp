/*
 * Plays the roulette through its own panel and through the wagon that sells spins, and checks
 * rewards as the difference between two snapshots of the record. A test opens the panel, taps the
 * spin button, runs enough frames for the wheel to stop, and then looks at the record, the card
 * and the clock. The flag given at the opening decides whether the close moves the game to the
 * next phase. Where a test needs a known result, it takes the other sectors off the wheel first.
 * The wagon fixture builds on the roulette's and adds walking the mage to the wagon and pressing
 * its button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/HouseWagon.hpp"
#include "game/core/ui/Spin.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr float kSpinSeconds = 6.5f;  // a spin lasts about five real seconds

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// What a reward can change in the record.
struct Gains {
    int power, attackRange, guideMissileAmount;
    std::vector<int> orbitLevel;
    std::vector<bool> orbits;

    static Gains Of(const SaveManager& record) {
        // Copies the vectors, so a snapshot stays as it was when the record changes or its world
        // is destroyed. Values go to fields by position, so a new field must be added at the same
        // place in both lists.
        return {record.power, record.attackRange, record.guideMissileAmount, record.orbitLevel, record.orbits};
    }
    // Compares member by member and also provides the != that EXPECT_NE uses; a field added to the
    // struct joins the comparison by itself.
    bool operator==(const Gains&) const = default;
};

// The default scene on stage 1 with the roulette panel at hand; a finger presses its buttons.
class Roulette : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        ui = UIManager::instance;
        record = SaveManager::instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->roullet);
        spin = ui->roullet->gameObject().GetComponent<Spin>();
        ASSERT_NE(spin, nullptr);
        // OnlySector and the needle test index spinItem for every sector without a bounds check,
        // so the size is settled here.
        ASSERT_EQ(spin->spinItem.size(), static_cast<std::size_t>(Spin::kSectors));
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Opens the panel and waits for its pop-in.
    void Open(bool forStage) {
        ui->ShowRoullet(forStage);
        Seconds(1.1f);
    }
    void Touch(const char* name) {
        const engine::Transform* widget = ui->roullet->Find(name);
        ASSERT_NE(widget, nullptr) << name;
        const engine::Vector2 at = widget->gameObject().GetComponent<engine::RectShape>()->ScreenRect().center();
        engine::Input& input = world().System<engine::Input>();
        input.InjectPointerDown(3, at);
        Frames(1);
        input.InjectPointerUp(3, at);
        Frames(1);
    }
    // Only sector `k` can be chosen: the others are gone and it is within reach wherever it stops.
    void OnlySector(int k) {
        // Empties the slots for the rest of the test. A test that wants another sector later has
        // to put the saved items back first.
        for (int i = 0; i < Spin::kSectors; ++i)
            if (i != k) spin->spinItem[static_cast<std::size_t>(i)].Reset();
        // Large enough that distance can't rule the remaining sector out, which would otherwise
        // bring in the out-of-reach choice. Nothing sets it back within the test.
        spin->reach = 1e6f;
    }
    bool CardShown() const { return spin->result && Shown(&spin->result->gameObject()); }
    // Dereferences `result` without a check, so a test should confirm CardShown first.
    std::string CardText() const { return spin->result->textLabel->text(); }

    UIManager* ui = nullptr;
    SaveManager* record = nullptr;
    Spin* spin = nullptr;
};

TEST_F(Roulette, OneSpinPerOpeningGrantsOneRewardStoredAtOnceAndTheBossCloseAdvances) {
    ui->ShowRoullet(true);
    Seconds(1.1f);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_FALSE(CardShown());
    const Gains before = Gains::Of(*record);
    Touch("SpinButton");
    EXPECT_TRUE(spin->spinning());
    // The wheel must turn and stop while the time scale is 0, so the spin can't be timed by the
    // scaled game clock.
    Seconds(kSpinSeconds);
    ASSERT_TRUE(CardShown());
    EXPECT_FALSE(CardText().empty());
    const Gains after = Gains::Of(*record);
    EXPECT_NE(after, before);
    EXPECT_EQ(Clock(), 0.0f);  // the result waits for the close

    // A second press in the same opening grants nothing.
    Touch("SpinButton");
    Seconds(kSpinSeconds);
    EXPECT_EQ(Gains::Of(*record), after);
    // Calls the spin directly, past the button, so the limit of one reward per opening must hold
    // there too.
    spin->DoSpin();
    Seconds(kSpinSeconds);
    EXPECT_EQ(Gains::Of(*record), after);

    // Stored before the close: a restart now finds the reward.
    game.reset();
    // From here `ui`, `record` and `spin` point into the destroyed world, so the checks below go
    // through SaveManager::instance.
    game = std::make_unique<testsupport::SceneWorld>(dir);
    game->Frames(1);
    EXPECT_EQ(Gains::Of(*SaveManager::instance), after);
    // Still the first stage: the reward was stored, but the close that advances never took place.
    EXPECT_EQ(SaveManager::instance->phase, 1);
}

TEST_F(Roulette, TheCloseRunsTheClockAndAdvancesOnlyABossOpening) {
    ui->ShowRoullet(true);
    Seconds(0.5f);
    ui->ShowRoullet(false);  // the fever bonus over the boss's roulette
    Touch("SpinButton");
    Seconds(kSpinSeconds);
    Touch("CloseButton");
    EXPECT_FALSE(Shown(&ui->roullet->gameObject()));
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_EQ(Player::instance->ani->speed, 1.0f);
    // The second opening passed false but did not cancel the boss's true, so this one close moves
    // the phase from 1 to 2.
    EXPECT_EQ(record->phase, 2);

    // A bonus opening: the wheel can be spun again, and the close does not advance.
    ui->ShowRoullet(false);
    Seconds(0.5f);
    EXPECT_FALSE(CardShown());
    const Gains before = Gains::Of(*record);
    Touch("SpinButton");
    Seconds(kSpinSeconds);
    EXPECT_NE(Gains::Of(*record), before);
    Touch("CloseButton");
    // The boss opening was used up by the earlier close; were it remembered, this would be 3.
    EXPECT_EQ(record->phase, 2);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Roulette, AClosedSpinGrantsNothing) {
    Open(false);
    const Gains before = Gains::Of(*record);
    Touch("SpinButton");
    EXPECT_TRUE(spin->spinning());
    Seconds(1.0f);
    Touch("CloseButton");
    // Waits a whole spin's length after the close, so a reward that merely came late would still
    // be caught.
    Seconds(kSpinSeconds);
    EXPECT_EQ(Gains::Of(*record), before);
    EXPECT_FALSE(spin->spinning());
}

TEST_F(Roulette, EachSectorGrantsItsRewardAndWritesItsCard) {
    // Clears the orbits so that every card shows the numbers of a first win, such as 10 seconds
    // for sector 1, and each case has its own level to raise.
    record->orbits.assign(record->orbits.size(), false);
    record->orbitLevel.assign(record->orbitLevel.size(), 0);
    // A copy of the references, needed because OnlySector resets the ones on the wheel.
    const std::vector<engine::Ref<engine::Transform>> items = spin->spinItem;
    // Each row gives the change expected in the record, not the total. Cards whose number depends
    // on the record list only the text in front of it.
    const struct {
        int sector;
        int power, attackRange, guideMissile;
        int orbit;  // -1: no orbit
        const char* card;
    } cases[] = {
        {.sector = 0, .power = record->powerUpAmount, .attackRange = 0, .guideMissile = 0, .orbit = -1,
         .card = "공격력 증가\n\n공격력 : "},
        {.sector = 1, .power = 0, .attackRange = 0, .guideMissile = 0, .orbit = 0, .card = "물리공격 마법석\n\n발동시간 : 10초"},
        {.sector = 2, .power = 0, .attackRange = 0, .guideMissile = 0, .orbit = 1, .card = "힐러\n\n초당 회복량 : 1"},
        {.sector = 3, .power = 0, .attackRange = record->rangeUpAmount, .guideMissile = 0, .orbit = -1,
         .card = "사정거리업\n\n사정거리 : "},
        {.sector = 4, .power = 0, .attackRange = 0, .guideMissile = 0, .orbit = 2, .card = "보호막\n\n딜레이 : 9초"},
        {.sector = 5, .power = 0, .attackRange = 0, .guideMissile = 1, .orbit = -1, .card = "유도탄\n\n"},
        {.sector = 6, .power = 0, .attackRange = 0, .guideMissile = 0, .orbit = 3, .card = "HP흡수\n\n성공률 : 10%"},
        {.sector = 7, .power = 0, .attackRange = 0, .guideMissile = 0, .orbit = 4, .card = "마법공격 마법석\n\n시전속도 : 28초"},
    };
    for (const auto& c : cases) {
        // The last pass left only its own sector on the wheel. Clearing all but the next one
        // without this line would leave none.
        spin->spinItem = items;
        OnlySector(c.sector);
        const Gains before = Gains::Of(*record);
        Open(false);
        Touch("SpinButton");
        Seconds(kSpinSeconds);
        ASSERT_TRUE(CardShown()) << c.sector;
        EXPECT_EQ(spin->lastSector(), c.sector);
        EXPECT_EQ(record->power - before.power, c.power) << c.sector;
        EXPECT_EQ(record->attackRange - before.attackRange, c.attackRange) << c.sector;
        EXPECT_EQ(record->guideMissileAmount - before.guideMissileAmount, c.guideMissile) << c.sector;
        for (std::size_t k = 0; k < record->orbitLevel.size(); ++k) {
            // An `orbit` of -1 matches no index, so for the other rewards this loop checks that no
            // orbit changed.
            const bool won = static_cast<int>(k) == c.orbit;
            EXPECT_EQ(record->orbitLevel[k] - before.orbitLevel[k], won ? 1 : 0) << c.sector << " orbit " << k;
            EXPECT_EQ(record->orbits[k], before.orbits[k] || won) << c.sector << " orbit " << k;
        }
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test.
        EXPECT_EQ(CardText().rfind(c.card, 0), 0u) << c.sector << ": " << CardText();
        // The icon of the won sector is on the card.
        const engine::Image* icon =
            items[static_cast<std::size_t>(c.sector)]->GetChild(0)->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(spin->result->image->sprite, icon->sprite);
        Touch("CloseButton");
    }
    EXPECT_EQ(record->phase, 1);
}

TEST_F(Roulette, TheNeedlePicksTheNearestSectorTheLowerOnATieAndSectorOneOutOfReach) {
    const auto at = [this](int i) { return spin->spinItem[static_cast<std::size_t>(i)]->position(); };
    // Kept because the loop moves the needle onto each sector in turn; the tie below is measured
    // from this original place.
    const engine::Vector3 pin = spin->needle->position();
    EXPECT_EQ(spin->ChosenSector(), 0);  // the wheel at rest
    for (int k = 0; k < Spin::kSectors; ++k) {
        spin->needle->SetPosition(at(k));
        EXPECT_EQ(spin->ChosenSector(), k);
    }
    spin->needle->SetPosition(pin);
    // Sectors 6 and 5 are each put 10 units from the needle, on opposite sides. The distances are
    // equal, so the lower index, 5, must win.
    spin->spinItem[6]->SetPosition(pin + engine::Vector3(10.0f, 0.0f, 0.0f));
    spin->spinItem[5]->SetPosition(pin + engine::Vector3(-10.0f, 0.0f, 0.0f));
    EXPECT_EQ(spin->ChosenSector(), 5);
    // Sector 3 is still among the nearest from here, but at about 100000 units it is beyond reach,
    // so the answer is the fixed fallback 1.
    spin->needle->SetPosition(at(3) + engine::Vector3(100000.0f, 0.0f, 0.0f));
    EXPECT_EQ(spin->ChosenSector(), 1);
    // A sector gone from the wheel is skipped.
    spin->needle->SetPosition(at(4));
    spin->spinItem[4].Reset();
    EXPECT_NE(spin->ChosenSector(), 4);
}

TEST_F(Roulette, AnOrbitFarAboveItsLevelsShowsTheShortestPeriod) {
    // Sector 1 raises orbit 0, so the win makes this 2000000001, which still fits an int. The card
    // must then stop at 0.5 seconds, where a first win shows 10.
    record->orbitLevel[0] = 2000000000;
    OnlySector(1);
    Open(false);
    Touch("SpinButton");
    Seconds(kSpinSeconds);
    EXPECT_EQ(CardText(), "물리공격 마법석\n\n발동시간 : 0.5초");
}

// The stage-1 wagon beside the human start point, its HUD button pressed by a finger.
class Wagon : public Roulette {
protected:
    void SetUp() override {
        Roulette::SetUp();
        for (engine::Transform* child : record->houseWagons->transform().children()) {
            if (child->gameObject().name() == "HouseWagonHuman") wagon = child->gameObject().GetComponent<HouseWagon>();
        }
        ASSERT_NE(wagon, nullptr);
        ASSERT_TRUE(wagon->button);
    }
    void MageAt(const engine::Vector3& at) {
        Player::instance->transform().SetPosition(at);
        // Frames have to pass after the move before the wagon's button can be expected to follow
        // the mage's new distance.
        Frames(2);
    }
    // Two units away counts as near. The test that stands 5.5 away expects no button, so the limit
    // lies between the two.
    void StandByTheWagon() { MageAt(wagon->transform().position() + engine::Vector3(2.0f, 0.0f, 0.0f)); }
    bool ButtonShown() const { return Shown(wagon->button.get()); }
    void PressButton() {
        ASSERT_TRUE(ButtonShown());
        const engine::Vector2 at = wagon->button->GetComponent<engine::RectShape>()->ScreenRect().center();
        engine::Input& input = world().System<engine::Input>();
        input.InjectPointerDown(3, at);
        Frames(1);
        input.InjectPointerUp(3, at);
        Frames(1);
    }
    std::string Line() const { return ui->descText->text(); }

    HouseWagon* wagon = nullptr;
};

TEST_F(Wagon, ItsButtonShowsOnlyNearWithTheRouletteClosedAndGoesWithTheWagons) {
    EXPECT_FALSE(ButtonShown());
    StandByTheWagon();
    EXPECT_TRUE(ButtonShown());
    MageAt(wagon->transform().position() + engine::Vector3(5.5f, 0.0f, 0.0f));
    EXPECT_FALSE(ButtonShown());
    StandByTheWagon();
    Open(false);
    // The mage hasn't moved, so here it is the open roulette alone that hides the button.
    EXPECT_FALSE(ButtonShown());
    Touch("CloseButton");
    Frames(2);
    EXPECT_TRUE(ButtonShown());
    // The wagons leave the field (as in the tutorial): the button goes with them.
    record->houseWagons->SetActive(false);
    // No frame runs after the wagons are switched off, so the button has to go in that same call.
    EXPECT_FALSE(ButtonShown());
}

TEST_F(Wagon, ASpinIsPaidWithTheRunsGoldAloneAndItsCloseKeepsTheStage) {
    // A spin costs 500 of `gold`: 600 leaves 100, 500 leaves 0, and 499 is refused. Unlike in the
    // shop, buyGold doesn't help: 400 with 1000 beside it is refused too, and buyGold is the same
    // afterwards.
    const struct {
        int gold, buyGold;
        bool sold;
        int goldAfter;
    } cases[] = {
        {.gold = 600, .buyGold = 0, .sold = true, .goldAfter = 100},
        {.gold = 600, .buyGold = 5000, .sold = true, .goldAfter = 100},
        {.gold = 500, .buyGold = 0, .sold = true, .goldAfter = 0},
        {.gold = 499, .buyGold = 0, .sold = false, .goldAfter = 499},
        {.gold = 400, .buyGold = 1000, .sold = false, .goldAfter = 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        record->gold = c.gold;
        record->buyGold = c.buyGold;
        // Clears the line, so a message left by an earlier row can't satisfy the check for a
        // refusal.
        ui->descText->SetText("");
        StandByTheWagon();
        const Gains before = Gains::Of(*record);
        const int sold = wagon->spinsSold();
        PressButton();
        EXPECT_EQ(record->gold, c.goldAfter);
        EXPECT_EQ(record->buyGold, c.buyGold);
        EXPECT_EQ(wagon->spinsSold() - sold, c.sold ? 1 : 0);
        EXPECT_EQ(Shown(&ui->roullet->gameObject()), c.sold);
        if (!c.sold) {
            EXPECT_EQ(Line(), "골드가 부족합니다.");
            EXPECT_EQ(Clock(), 1.0f);
            // A refused press opened no panel, so there is nothing to spin or close.
            continue;
        }
        EXPECT_FALSE(ButtonShown());
        EXPECT_FALSE(ui->showRoulletAd);
        Seconds(1.1f);
        EXPECT_EQ(Clock(), 0.0f);
        Touch("SpinButton");
        Seconds(kSpinSeconds);
        EXPECT_NE(Gains::Of(*record), before);
        Touch("CloseButton");
        // However many spins are bought, a wagon opening must not count as a boss's.
        EXPECT_EQ(record->phase, 1);
        EXPECT_EQ(Clock(), 1.0f);
    }
}

TEST_F(Wagon, TooLittleGoldSaysSoThenHintsAtFeverAndClearsTheLine) {
    const struct {
        const char* language;
        SaveManager::Language code;
        const char *first, *hint;
    } cases[] = {
        {"ko", SaveManager::Language::Korea, "골드가 부족합니다.", "피버타임을 이용하면 빠르게 골드를 획득할 수 있습니다."},
        {"en", SaveManager::Language::English, "need more gold.", "You can make money quickly using Fever time."},
        {"ja", SaveManager::Language::Japan, "need more gold.", "Fever timeでゴルドーを早く獲得できます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language changes on the running record with no restart, so the wagon must choose its
        // words at the moment of the press.
        record->language = c.code;
        record->gold = 10;
        StandByTheWagon();
        PressButton();
        EXPECT_EQ(Line(), c.first);
        // The waits add up from the press. The first line is still there at 2.8 seconds and the
        // hint has replaced it by 3.2; the hint is still there at 8.7 and the line is empty by
        // 9.2. The line is thus clear again before the next language starts.
        Seconds(2.8f);
        EXPECT_EQ(Line(), c.first);
        Seconds(0.4f);
        EXPECT_EQ(Line(), c.hint);
        Seconds(5.5f);
        EXPECT_EQ(Line(), c.hint);
        Seconds(0.5f);
        EXPECT_EQ(Line(), "");
        EXPECT_GE(record->gold, 10);  // nothing paid; kills meanwhile may bring gold
        EXPECT_FALSE(Shown(&ui->roullet->gameObject()));
    }
}

}  // namespace
