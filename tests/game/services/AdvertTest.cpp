/*
 * Tests which reward an advert brings, when it is granted and what the player is told if none
 * comes. AdvertGame stores a small record, builds the scene on it and sets the simulated network's
 * mode; a test then asks a controller for a show, runs frames past its end and reads potions,
 * alerts, events or a hint object. Outcomes reach every listening controller, so several tests
 * check that only the one whose request started the show pays out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/PoetAD.hpp"
#include "platform/TestName.hpp"
#include "support/GameTestWorld.hpp"

namespace services_test {
namespace {

using testsupport::FixedCalendar;
using testsupport::SceneWorld;
using testsupport::TempDataDir;

// A stored game at stage 1 with 3 potions, on the simulated network in `mode`.
class AdvertGame {
public:
    explicit AdvertGame(const char* mode = "ready", const char* language = "en") {
        // The record must be on disk before the scene is built, since the scene loads it from the
        // same directory.
        testsupport::StoreRecord(dir_, [](SaveManager& record) {
            record.phase = 1;
            record.hpPotion = 3;
        });
        game_ = std::make_unique<SceneWorld>(dir_, FixedCalendar(2025, 5, 5), language);
        // The mode is set between building the scene and running its first frame.
        services().ConfigureAds(mode);
        game_->Frames(1);
    }

    engine::World& world() { return game_->world(); }
    GameServices& services() { return GameServices::Of(game_->world()); }
    AdManager& ads() { return *AdManager::instance; }
    SaveManager& record() { return *SaveManager::instance; }
    const std::vector<platform::AlertDialog>& alerts() { return services().device().Alerts(); }
    // Counts exact matches of the whole event name.
    long Logged(const std::string& name) {
        const auto& events = services().analytics()->Events();
        return std::count(events.begin(), events.end(), name);
    }
    // Past the end of any show and any load (one real second each, at most).
    void WatchToTheEnd() { game_->Frames(150); }
    // The potions a restart of the game finds stored.
    int StoredPotions() {
        // The running game is destroyed before a second one opens the same directory. No other
        // accessor may be used after this call, because they all need a live game, so tests call
        // it last.
        game_.reset();
        SceneWorld restarted(dir_);
        restarted.Frames(1);
        return SaveManager::instance->hpPotion;
    }

private:
    // Declared before the game, so it is destroyed after it and the directory outlives the scene
    // that uses it.
    TempDataDir dir_;
    std::unique_ptr<SceneWorld> game_;
};

TEST(Adverts, ACompletedPotionAdvertAddsTenPotionsAndStoresThem) {
    AdvertGame game;
    const int loads = game.services().simulatedAds().LoadRequestCount();
    game.ads().adType = AdManager::AdType::Potion;
    game.ads().ShowRewardAD();
    // No frame has run since the request, so a reward given on asking and not on completion would
    // show here.
    EXPECT_EQ(game.record().hpPotion, 3) << "nothing before the advert ends";
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
    EXPECT_GT(game.services().simulatedAds().LoadRequestCount(), loads) << "the next advert is asked for";
    EXPECT_TRUE(game.alerts().empty());
    // Heard once, though every outcome reaches every listener.
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
    EXPECT_EQ(game.StoredPotions(), 13);
}

// The request is counted and logged even when no advert is available; the mode only decides
// whether the ten potions follow.
TEST(Adverts, ThePotionAdvertButtonCountsTheRequestAndItsAdvertGrantsThePotions) {
    for (const char* mode : {"ready", "none"}) {
        AdvertGame game(mode);
        UIManager::instance->GetPotionAD();
        game.WatchToTheEnd();
        EXPECT_EQ(game.record().rewardPlay, 1) << mode;
        EXPECT_EQ(game.Logged("reward_getpotion"), 1) << mode;
        EXPECT_EQ(game.record().hpPotion, std::string(mode) == "ready" ? 13 : 3) << mode;
    }
}

// A skipped show ends like any other but brings one alert and leaves the 3 potions as they were,
// both in memory and on disk.
TEST(Adverts, ASkippedAdvertGrantsNothingAndSaysSo) {
    AdvertGame game("skip");
    game.ads().ShowRewardAD();
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 3);
    ASSERT_EQ(game.alerts().size(), 1u);
    EXPECT_EQ(game.alerts()[0].title, "No Reward");
    EXPECT_EQ(game.alerts()[0].message, "Ad Skip");
    EXPECT_EQ(game.StoredPotions(), 3);
}

TEST(Adverts, TheFallbackNetworkShowsWhenTheFirstHasNothing) {
    AdvertGame game("fallback");
    // The kind of reward is left at its starting value, which the ten potions below show to be the
    // potion one.
    game.ads().ShowRewardAD();
    EXPECT_TRUE(game.services().simulatedAds().IsShowing());
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
}

struct NoAdvertCase {
    const char* language;
    const char* title;
    const char* message;
};

class NoAdvertTest : public ::testing::TestWithParam<NoAdvertCase> {};

// The alert and exactly one new load request are expected before any frame runs, so both happen
// within the call itself. The load does not turn into a late reward: the potions are still 3 after
// the wait.
TEST_P(NoAdvertTest, SaysSoInTheLanguageAndAsksForOne) {
    const NoAdvertCase& c = GetParam();
    AdvertGame game("none", c.language);
    const int loads = game.services().simulatedAds().LoadRequestCount();
    game.ads().ShowRewardAD();
    ASSERT_EQ(game.alerts().size(), 1u);
    EXPECT_EQ(game.alerts()[0].title, c.title);
    EXPECT_EQ(game.alerts()[0].message, c.message);
    EXPECT_EQ(game.services().simulatedAds().LoadRequestCount(), loads + 1);
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 3);
}

// Korean has its own text, while Japanese gets the English one.
INSTANTIATE_TEST_SUITE_P(
    Languages, NoAdvertTest,
    ::testing::Values(NoAdvertCase{"ko", "광고 준비중", "리워드 광고를 불러오는 중입니다. 잠시후 다시 시도해 주세요."},
                      NoAdvertCase{"en", "No ads available", "Waiting for new ads. Please retry after a while"},
                      NoAdvertCase{"ja", "No ads available", "Waiting for new ads. Please retry after a while"}),
    [](const auto& info) { return platform_test::TestName(info.param.language); });

TEST(Adverts, ASecondRequestWhileOneShowsChangesNothingTheFirstGrants) {
    AdvertGame game;
    engine::GameObject& hint = game.world().CreateGameObject("TreasureCam2");
    hint.SetActive(false);
    game.ads().treasureCam2 = hint;
    game.ads().adType = AdManager::AdType::Potion;
    game.ads().ShowRewardAD();
    // Asked for while the potion show is still running. If it replaced the pending reward kind,
    // the hint would come on and the potions would stay at 3.
    game.ads().Poet2();
    EXPECT_EQ(game.services().simulatedAds().ShowCount(), 1);
    EXPECT_TRUE(game.alerts().empty());
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(game.Logged("reward_poet2"), 0);

    // The next request is its own show with its own reward.
    game.ads().Poet2();
    game.WatchToTheEnd();
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(game.Logged("reward_poet2"), 1);
    EXPECT_EQ(game.record().hpPotion, 13);
}

TEST(Adverts, TwoControllersNeverGrantOneAdvertTwiceAndAnAdvertNobodyAskedForGrantsNothing) {
    AdvertGame game;
    PoetAD& twin = game.world().CreateGameObject("PoetAD").AddComponent<PoetAD>();
    // Gives the second controller time to finish whatever it starts on creation before the shows
    // are compared.
    game.WatchToTheEnd();
    twin.adType = PoetAD::AdType::Potion;
    twin.ShowRewardAD();
    // The twin's show is already running, so this request must add nothing. Both controllers hear
    // the outcome, and paying twice would give 23 instead of 13.
    game.ads().ShowRewardAD();
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);

    // Starts a show past both controllers, so neither has a request pending when the outcome
    // arrives.
    game.services().ads().Show();
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
}

TEST(Adverts, AControllerSwitchedOffDuringItsShowGetsNothingAndTheNextShowCanRun) {
    AdvertGame game;
    game.ads().ShowRewardAD();
    // The outcome arrives while the controller is inactive. The reward is dropped, not saved up:
    // after the later show the total is 13 and not 23.
    game.ads().gameObject().SetActive(false);
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 3);
    // Nobody asked for the next advert while the controller was off: this request does, and the one after shows.
    game.ads().gameObject().SetActive(true);
    // False means that nothing was shown; the call only sets a load going, and the frames after it
    // give that load time to finish.
    EXPECT_FALSE(game.ads().ShowRewardFor(static_cast<int>(AdManager::AdType::Potion)));
    game.WatchToTheEnd();
    game.ads().ShowRewardAD();
    game.WatchToTheEnd();
    EXPECT_EQ(game.record().hpPotion, 13);
}

TEST(Adverts, PoetADsBardHintHasNoEventAndItsPotionsNoSound) {
    AdvertGame game;
    PoetAD& twin = game.world().CreateGameObject("PoetAD").AddComponent<PoetAD>();
    engine::GameObject& hint = game.world().CreateGameObject("TreasureCam4");
    hint.SetActive(false);
    twin.treasureCam4 = hint;
    game.WatchToTheEnd();
    twin.Poet4();
    game.WatchToTheEnd();
    EXPECT_TRUE(hint.activeSelf());
    // The hint coming on proves that the reward ran, so the missing event is not just a failed
    // show.
    EXPECT_EQ(game.Logged("reward_poet4"), 0);
    EXPECT_EQ(game.record().hpPotion, 3);
}

}  // namespace
}  // namespace services_test
