#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "app/StageLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/MagicSlot.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using engine::Vector3;
using testsupport::TempDataDir;

constexpr int kSecond = 60;  // frames

// A new game on a fresh data directory, played by the autopilot; what it printed and where it left the mage.
struct Playthrough {
    std::string output;
    int casts = 0;
    double walked = 0.0;
    Vector3 mageAt{0.0f};
    float distanceFromStart = 0.0f;
    float gameSeconds = 0.0f;
};

Playthrough PlayNewGame(std::uint64_t seed, double minutes) {
    TempDataDir dir;
    engine::World world;
    BuildNewGame(world, dir, seed);

    std::ostringstream out;
    app::Autopilot pilot(world, out);
    pilot.Play({.frames = {}, .minutes = minutes});

    Playthrough result;
    result.output = out.str();
    result.casts = pilot.casts();
    result.walked = pilot.log().walked();
    result.mageAt = Player::instance->transform().position();
    result.distanceFromStart = engine::Distance(
        result.mageAt, GameManager::instance->StartPositionFor(SaveManager::instance->phase)->position());
    result.gameSeconds = engine::Time::time();
    world.Quit();
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Autopilot, TwoMinutesOfANewGameCastMagicWalkTheFieldAndEndTheTutorial) {
    const Playthrough play = PlayNewGame(3, 2.0);
    // The clock stands still in a new game until the opening ends: reaching two minutes means it began.
    EXPECT_GE(play.gameSeconds, 120.0f);
    EXPECT_GE(play.casts, 10);
    EXPECT_GT(play.walked, 200.0);
    // It wanders around the stage's start point (a wagon, a bard or a field event on the way) instead of
    // running into the field's edge.
    EXPECT_LT(play.distanceFromStart, 60.0f);

    // A black hole catches the tutorial boss: the tutorial ends and the first stage's boss comes.
    const std::vector<std::string> lines = Lines(play.output);
    const char* const expected[] = {"stage 0",
                                    "boss tutoboss appears",
                                    "the title waits for a touch",
                                    "the title is touched: the game starts",
                                    "the title banner reads \"Great Mage\"",
                                    "the clock runs",
                                    "boss tutoboss meets the mage",
                                    "boss tutoboss falls",
                                    "the tutorial ends",
                                    "stage 1",
                                    "boss boss01 appears"};
    std::size_t at = 0;
    for (const char* event : expected) {
        while (at < lines.size() && lines[at].find(event) == std::string::npos)
            ++at;
        ASSERT_LT(at, lines.size()) << event << "\n" << play.output;
    }
    EXPECT_EQ(lines.back().rfind("played ", 0), 0u);
    // The first day's gold hires companions, who may clear the first stage too.
    EXPECT_NE(lines.back().find(std::to_string(play.casts) + " casts, stage "), std::string::npos) << play.output;
}

// Title, touch, opening banner: the clock stands at 0 until the banner is over, then runs at 1.
TEST(Autopilot, ANewGameGoesFromTheTitleThroughTheOpeningToPlayWithTheClockAtOne) {
    TempDataDir dir;
    engine::World world;
    BuildNewGame(world, dir, 1);
    std::ostringstream out;
    app::Autopilot pilot(world, out);
    int framesAtZero = 0;
    while (out.str().find("the clock runs") == std::string::npos && pilot.frames() < 20 * kSecond) {
        pilot.Step();
        if (engine::Time::timeScale() == 0.0f) ++framesAtZero;
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(SaveManager::instance->phase, 0);
    EXPECT_GE(framesAtZero, 9 * kSecond);  // seven seconds of title and the two-second banner
    EXPECT_LT(pilot.frames(), 12 * kSecond);
    const std::string text = out.str();
    EXPECT_LT(text.find("the title is touched"), text.find("the title banner reads \"Great Mage\"")) << text;
    for (int i = 0; i < 3 * kSecond; ++i)
        pilot.Step();
    EXPECT_GT(engine::Time::time(), 1.0f);  // aimed casts slow it down now and then
    world.Quit();
}

TEST(Autopilot, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
    const Playthrough first = PlayNewGame(11, 1.0);
    const Playthrough again = PlayNewGame(11, 1.0);
    const Playthrough other = PlayNewGame(12, 1.0);
    EXPECT_EQ(first.output, again.output);
    EXPECT_EQ(first.mageAt, again.mageAt);
    EXPECT_GT(engine::Distance(first.mageAt, other.mageAt), 1.0f);
    EXPECT_NE(first.output, other.output);
}

// The stored road at stage 1: the clock runs from the first frame.
class AutopilotOnStage : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        pilot = std::make_unique<app::Autopilot>(world(), out);
    }
    void Play(int frames, const std::function<void()>& beforeEach = {}) {
        for (int i = 0; i < frames; ++i) {
            if (beforeEach) beforeEach();
            pilot->Step();
        }
    }
    engine::GameObject& Enemy(const char* name) {
        engine::GameObject& enemy = world().CreateGameObject(name);
        enemy.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        enemy.AddComponent<engine::SphereCollider>().isTrigger = true;
        return enemy;
    }
    // A button on the canvas panel, answering by switching the panel off.
    engine::Button& PanelButton(engine::GameObject& panel, const char* name, engine::Vector2 at, int& presses) {
        engine::GameObject& object = world().CreateGameObject(name, &panel.transform());
        object.transform().SetLocalPosition({at.x, at.y, 0.0f});
        object.AddComponent<engine::RectShape>().size = {160.0f, 60.0f};
        object.AddComponent<engine::Image>();
        engine::Button& button = object.AddComponent<engine::Button>();
        button.onClick.AddListener([&presses, owner = engine::Ref<engine::GameObject>(panel)] {
            ++presses;
            if (owner) owner->SetActive(false);
        });
        return button;
    }

    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
};

TEST_F(AutopilotOnStage, DragsReadySlotsOntoTheNearestEnemyOnScreen) {
    // Only the two placed here stand near the mage: no crowd, and the stage's boss (which the mage's
    // companions now draw in and fight) stays away.
    GameManager::instance->spawnPoints->StopSpawn();
    ObjectPooler::instance->DisableAll();
    GameManager::instance->BossOf(SaveManager::instance->phase)->SetActive(false);
    // Nor do the field events' creatures.
    if (engine::Transform* quests = SaveManager::instance->questEnemies.get()) quests->gameObject().SetActive(false);
    engine::GameObject& near = Enemy("Near");
    engine::GameObject& far = Enemy("Far");
    // Both stay in the play camera's view ahead of the mage, whichever way it walks.
    const auto keepInView = [&] {
        const Player& mage = *Player::instance;
        Vector3 look = mage.freeLookCamera->transform().forward();
        look.y = 0.0f;
        look = engine::Normalized(look);
        const Vector3 at = mage.transform().position();
        near.transform().SetPosition({at.x + look.x * 2.5f, 0.0f, at.z + look.z * 2.5f});
        far.transform().SetPosition({at.x + look.x * 4.0f, 0.0f, at.z + look.z * 4.0f});
    };
    // Every cast aimed through the play view lands where the near enemy stands. (In the close-ups and the
    // meteor view the enemies may be off screen, and the ground is the target.)
    const Player& mage = *Player::instance;
    std::vector<Vector3> castPoints(UIManager::instance->slots.size(), Vector3(0.0f));
    int casts = 0;
    int aimedInPlayView = 0;
    int framesInPlayView = 0;
    Play(60 * kSecond, [&] {
        for (std::size_t i = 0; i < castPoints.size(); ++i) {
            const Vector3 cast = UIManager::instance->slots[i]->tempPosition;
            if (cast == castPoints[i]) continue;
            castPoints[i] = cast;
            ++casts;
            if (framesInPlayView < kSecond / 2) continue;
            ++aimedInPlayView;
            const Vector3 enemy = near.transform().position();
            EXPECT_LT(engine::Distance(Vector3(enemy.x, 0.0f, enemy.z), Vector3(cast.x, 0.0f, cast.z)), 0.5f)
                << "slot " << i;
        }
        const bool playView =
            mage.brain->activeVirtualCamera() == mage.freeLookCamera.get() && !mage.brain->IsBlending();
        framesInPlayView = playView ? framesInPlayView + 1 : 0;
        keepInView();
    });
    EXPECT_EQ(casts, pilot->casts());
    EXPECT_GE(aimedInPlayView, 5) << casts << " casts";
}

TEST_F(AutopilotOnStage, RevivesAtTheFirstDeathOfARunAndGivesUpLaterNowAndThen) {
    Play(kSecond);
    const SaveManager& record = *SaveManager::instance;
    int deaths = 0;
    while (record.runResets == 0 && deaths < 12) {
        Player::instance->Die();
        ++deaths;
        Play(6 * kSecond);
        EXPECT_TRUE(Player::instance->isAlive) << deaths;
        EXPECT_FALSE(UIManager::instance->dieInfo->activeSelf()) << deaths;
        if (deaths == 1) {
            EXPECT_EQ(record.runResets, 0) << "the first death is revived";
        }
    }
    EXPECT_EQ(record.runResets, 1) << deaths << " deaths";
    EXPECT_EQ(record.phase, 1);
    SaveManager stored;
    GameServices::Of(world()).saveStore()->Load(SaveManager::kRecordKey, stored);
    EXPECT_EQ(stored.phase, 1);
    // The reset took the gold to 0; kills in the seconds after it are stored as they come.
    EXPECT_EQ(stored.gold, record.gold);
    EXPECT_LT(stored.gold, 20);
    const std::string text = out.str();
    const std::size_t died = text.find("the mage died");
    ASSERT_NE(died, std::string::npos) << text;
    EXPECT_NE(text.find("the mage revived", died), std::string::npos) << text;
    EXPECT_NE(text.find("the run is reset to stage 1"), std::string::npos) << text;
}

TEST_F(AutopilotOnStage, AnOtherDeathPanelGetsOneOfItsButtonsAndTheSettingsPanelIsClosedWithTheBackKey) {
    engine::GameObject& panel = world().CreateGameObject("OtherPanel", &UIManager::instance->transform());
    int presses = 0;
    PanelButton(panel, "Revive", {540.0f, 300.0f}, presses).onClick.AddListener([] { Player::instance->Revival(); });
    PanelButton(panel, "GiveUp", {740.0f, 300.0f}, presses).onClick.AddListener([] { Player::instance->Revival(); });
    panel.SetActive(false);
    engine::GameObject& ownPanel = *UIManager::instance->dieInfo;
    UIManager::instance->dieInfo = panel;
    engine::GameObject& settings = UIManager::instance->setting->gameObject();
    settings.SetActive(true);
    Player::instance->Die();
    Play(6 * kSecond);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(settings.activeSelf());
    UIManager::instance->dieInfo = ownPanel;
}

TEST_F(AutopilotOnStage, SpinsTheRouletteOnceClosesItAndReadsOnThroughADialogueButNeverTypesAWarpCode) {
    UIManager& ui = *UIManager::instance;
    SaveManager& record = *SaveManager::instance;
    record.dialogueIndex = 2;
    const int rewardsBefore = record.power + record.attackRange + record.guideMissileAmount +
                              std::accumulate(record.orbitLevel.begin(), record.orbitLevel.end(), 0);
    ui.ShowRoullet(true);
    Play(3 * kSecond);
    EXPECT_TRUE(ui.roullet->gameObject().activeSelf());  // the wheel still turns
    EXPECT_EQ(Clock(), 0.0f);
    Play(6 * kSecond);
    EXPECT_FALSE(ui.roullet->gameObject().activeSelf());
    EXPECT_EQ(record.phase, 2);
    const int rewardsAfter = record.power + record.attackRange + record.guideMissileAmount +
                             std::accumulate(record.orbitLevel.begin(), record.orbitLevel.end(), 0);
    EXPECT_GT(rewardsAfter, rewardsBefore);
    Play(3 * kSecond);  // the next boss and its dialogue a real second after the advance, then a touch
    EXPECT_FALSE(record.dialogue[2]->activeSelf());
    EXPECT_TRUE(GameManager::instance->bosses[2]->activeSelf());
    EXPECT_GT(Clock(), 0.0f);

    ui.setting->gameObject().SetActive(true);
    Play(3 * kSecond);
    EXPECT_FALSE(ui.codeInput->gameObject().activeSelf());
    EXPECT_EQ(record.phase, 2);
    const std::string text = out.str();
    EXPECT_NE(text.find("the roulette opens for the cleared stage"), std::string::npos) << text;
    EXPECT_NE(text.find("the roulette stops on sector"), std::string::npos) << text;
    EXPECT_NE(text.find("stage 1 clear"), std::string::npos) << text;
    EXPECT_NE(text.find("stage 2"), std::string::npos) << text;
}

// The log on its own: the first look reports the stage and its boss, later looks what changed.
struct StageEvent {
    const char* name;
    std::function<void()> change;
    const char* line;
};

class StageEvents : public testsupport::StoredGameTest, public ::testing::WithParamInterface<StageEvent> {};

TEST_P(StageEvents, EachChangeIsOneLineStampedWithTheGameTime) {
    std::ostringstream out;
    app::StageLog log(out);
    log.Observe();
    EXPECT_EQ(Lines(out.str()).size(), 2u) << out.str();
    EXPECT_NE(out.str().find("stage 1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("boss boss01 appears\n"), std::string::npos) << out.str();
    out.str("");

    Frames(30);
    log.Observe();
    EXPECT_EQ(out.str(), "") << "nothing happened";

    GetParam().change();
    Frames(1);
    log.Observe();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%9.2f s  ", static_cast<double>(engine::Time::time()));
    EXPECT_EQ(out.str(), std::string(stamp) + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Log, StageEvents,
    ::testing::Values(
        StageEvent{"Stage", [] { SaveManager::instance->phase = 3; }, "stage 3"},
        StageEvent{"RunReset", [] { ++SaveManager::instance->runResets; }, "the run is reset to stage 1"},
        StageEvent{"Ending", [] { ++SaveManager::instance->completeCount; }, "the ending: the game is complete"},
        StageEvent{"Death", [] { Player::instance->Die(); }, "the mage died"},
        StageEvent{"BossMet", [] { GameManager::instance->bosses[3]->SetActive(true); }, "boss boss03 appears"},
        StageEvent{"BossGone", [] { GameManager::instance->bosses[1]->SetActive(false); }, "boss boss01 is gone"},
        StageEvent{"Horse", [] { Player::instance->Ride(); }, "the mage rides the horse"},
        StageEvent{"Bird", [] { Player::instance->Fly(); }, "the mage flies on the bird"},
        StageEvent{"Fever", [] { UIManager::instance->FeverTimeAD(); }, "fever starts"},
        StageEvent{"Tiers", [] { SaveManager::instance->wind = 1; },
                   "magic tiers: fire 3, ice 3, wind 1, lightning 3, black hole 3"}),
    [](const ::testing::TestParamInfo<StageEvent>& info) { return std::string(info.param.name); });

TEST(StageLogOfANewGame, TheTutorialsEndIsOneLineBeforeTheFirstStage) {
    TempDataDir dir;
    testsupport::SceneWorld game(dir);
    game.Frames(1);
    std::ostringstream out;
    app::StageLog log(out);
    log.Observe();
    out.str("");
    SaveManager::instance->EndTutorial();
    game.Frames(1);
    log.Observe();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 2u) << out.str();
    EXPECT_NE(lines[0].find("the tutorial ends"), std::string::npos) << out.str();
    EXPECT_NE(lines[1].find("stage 1"), std::string::npos) << out.str();
}

TEST_F(AutopilotOnStage, TheRevivalAndTheDismountAreReportedToo) {
    Play(kSecond);
    Player::instance->Ride();
    Play(kSecond);
    Player::instance->Ride();
    Player::instance->Die();
    Play(kSecond);
    Player::instance->Revival();
    Play(kSecond);
    std::vector<std::string> lines = Lines(out.str());
    // The potion advert the autopilot asks for runs beside these.
    std::erase_if(lines, [](const std::string& line) { return line.find(" advert ") != std::string::npos; });
    ASSERT_EQ(lines.size(), 6u) << out.str();
    EXPECT_NE(lines[2].find("the mage rides the horse"), std::string::npos);
    EXPECT_NE(lines[3].find("the mage died"), std::string::npos);
    EXPECT_NE(lines[4].find("the mage is on foot"), std::string::npos);
    EXPECT_NE(lines[5].find("the mage revived"), std::string::npos);
}

TEST_F(AutopilotOnStage, LooksThroughTheCardCarouselOnceByTouchAndGoesBack) {
    const std::string opens = "the card carousel opens";
    const std::string closes = "the card carousel closes";
    for (int i = 0; i < 2 * 60 * kSecond && out.str().find(closes) == std::string::npos; ++i)
        pilot->Step();
    Play(30 * kSecond);
    const std::string text = out.str();
    ASSERT_NE(text.find(opens), std::string::npos) << text;
    ASSERT_NE(text.find(closes), std::string::npos) << text;
    EXPECT_LT(text.find(opens), text.find(closes));
    EXPECT_EQ(text.find(opens), text.rfind(opens));
    EXPECT_FALSE(UIManager::instance->transform().Find("CardCarousel")->gameObject().activeSelf());
}

TEST_F(AutopilotOnStage, TheSummaryReadsTheWalletKillsAndHitPointsOfTheGame) {
    SaveManager& record = *SaveManager::instance;
    record.phase = 3;
    // Short of any companion's price, so the shop stays closed and the clock runs.
    record.gold = 150;
    record.buyGold = 34;
    record.enemyKills = 41;
    record.killCount = 7;
    record.killBonus = 16;
    Player::instance->currentHp = 62.0f;
    pilot->Play({.frames = 12, .minutes = {}});
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("played 12 frames, 0.2 s real, 0.2 s of game time: 0 casts, stage 3, gold 184, "
                                 "kills 41, next card 7 / 16, hp 62 / 1000, walked ",
                                 0),
              0u)
        << lines.back();
}

// With the gold, it opens the shop, hires companions until its party is full, and plays on with the shop
// closed; the companions it hired then fight beside the mage.
TEST_F(AutopilotOnStage, HiresCompanionsInTheShopWhileItHasTheGold) {
    SaveManager& record = *SaveManager::instance;
    record.gold = 2000;
    Play(20 * kSecond);
    int fellows = 0;
    for (const auto& fellow : record.fellowList)
        fellows += fellow ? 1 : 0;
    EXPECT_EQ(fellows + record.SpawnedCompanions("Tinkerbell"), 4);
    EXPECT_LT(record.Wallet(), 2000 - 4 * 200 + 100);  // what it paid, less a few kills' gold
    EXPECT_FALSE(UIManager::instance->shop->gameObject().activeSelf());
}

// With a spin's price in the run's gold and no companion left to hire, it walks to the stage's wagon, buys
// a spin there, spins, and closes the roulette without leaving the stage.
TEST_F(AutopilotOnStage, BuysASpinAtTheWagonWhenItHasTheGold) {
    SaveManager& record = *SaveManager::instance;
    for (int i = 0; i < 4; ++i)
        record.AddTinkerbell();  // the party is full: the shop has nothing it wants
    record.gold = 600;
    record.buyGold = 0;
    const UIManager& ui = *UIManager::instance;
    bool opened = false;
    for (int frame = 0; frame < 60 * kSecond; ++frame) {
        pilot->Step();
        const bool open = ui.roullet->gameObject().activeInHierarchy();
        if (opened && !open) break;  // the wagon's roulette has closed
        opened = opened || (open && out.str().find("a wagon sells a spin") != std::string::npos);
    }
    const std::string text = out.str();
    EXPECT_NE(text.find("a wagon sells a spin\n"), std::string::npos) << text;
    EXPECT_NE(text.find("the roulette opens\n"), std::string::npos) << text;
    EXPECT_NE(text.find("the roulette stops on sector"), std::string::npos) << text;
    EXPECT_NE(text.find("the roulette closes"), std::string::npos) << text;
    EXPECT_EQ(text.find("stage 1 clear"), std::string::npos) << text;
    EXPECT_LT(record.gold, 600 - 500 + 30);  // paid, plus what a few kills bring
    EXPECT_EQ(record.phase, 1);
}

}  // namespace
