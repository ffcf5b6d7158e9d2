/*
 * Runs the autopilot in a full game scene wired to a ranking table on the local machine and to a
 * chosen advert outcome, then checks what reached the services, the saved record and the printed
 * log. One struct stores the record, builds the scene and attaches the pilot, so a test only picks
 * the address and the advert mode. The ranking tests first wait in real time for the table's
 * answer and then play one more game minute; the advert tests go straight to that minute.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/services/GetRankingRealTime.hpp"
#include "platform/LoopbackHttp.hpp"
#include "ranking/RankingServer.hpp"
#include "scene/GameScene.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::TempDataDir;

// Given to both the server and the game, and later searched for in the log, which must not contain
// it.
constexpr const char* kCredential = "e2e-table-credential";
constexpr const char* kPlayer = "ab12c";

// A stored game (stage 1, best combo 57) played by the autopilot with the table at `url` and adverts in
// `ads`; what it printed, and the world as it left it.
struct OnlineGame {
    // The order matters at destruction, which runs backwards: the pilot goes before the stream and
    // the world it was given, and the directory last.
    TempDataDir dir;
    engine::World world;
    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;

    OnlineGame(const std::string& url, const char* ads) {
        testsupport::StoreRecord(dir, [](SaveManager& record) {
            record.phase = 1;
            record.comboRecord = 57;
            record.id = kPlayer;
            // Starting from zero means a later count above zero shows that potions were added
            // during play.
            record.hpPotion = 0;
        });
        scene::SceneOptions options;
        options.seed = 11;
        options.dataDir = dir.path();
        options.language = "en";
        options.clock = testsupport::FixedCalendar(2025, 5, 5);
        options.services.rankingUrl = url;
        options.services.rankingCredential = kCredential;
        // Well under the 20 seconds PlayUntilRead allows, so a read can time out and still be seen
        // to finish.
        options.services.rankingTimeoutSeconds = 2.0;
        options.services.ads = ads;
        scene::BuildGameScene(world, options);
        pilot = std::make_unique<app::Autopilot>(world, out);
    }

    GameServices& services() { return GameServices::Of(world); }
    // Goes through the SaveManager instance, so it is usable only once the scene is built.
    GetRankingRealTime& ranking() { return *SaveManager::instance->rankingRealTime; }

    // Plays on, giving the socket time between frames, until the newest read has its answer.
    void PlayUntilRead() {
        // Measured on the real clock, not in frames, because the answer comes over a socket while
        // frames can run faster than real time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Goes on while there is no read yet or the newest one is still running; the first test
        // keeps IsRunning from being asked of an empty handle.
        while (!(ranking().newestRead() && !ranking().newestRead().IsRunning()) &&
               std::chrono::steady_clock::now() < giveUp) {
            pilot->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ranking().newestRead());
        ASSERT_FALSE(ranking().newestRead().IsRunning());
    }
};

TEST(OnlineServices, TheAutopilotPlaysWithTheStandInTableWhichHoldsThePlayersRecordAndPlace) {
    tools::RankingServer server({.credential = kCredential});
    ASSERT_TRUE(server.Start());
    // The second row ties with the player's stored 57, so the test also fixes how a tie is placed:
    // 90, 57, then the player's 57 gives rank 3, with 57 as the next record to beat.
    server.Seed({{"aaaaa", 90}, {"bbbbb", 57}});
    OnlineGame game(server.url(), "ready");
    game.PlayUntilRead();
    game.pilot->Play({.frames = {}, .minutes = 1.0});

    const auto rows = server.Rows();
    // Two seeded rows plus the player's; the test stops here on another size, since rows[2] is
    // read next.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].id, kPlayer);
    EXPECT_EQ(rows[2].record, 57);
    EXPECT_EQ(game.ranking().rankText, "3");
    EXPECT_EQ(game.ranking().nextRankText, "57");
    EXPECT_TRUE(game.services().device().Alerts().empty());
    EXPECT_EQ(game.out.str().find(kCredential), std::string::npos);
}

TEST(OnlineServices, WithTheTableDownTheReadAlertsOnceAndTheGamePlaysOn) {
    OnlineGame game("http://127.0.0.1:" + std::to_string(platform_test::ClosedPort()), "ready");
    game.PlayUntilRead();
    game.pilot->Play({.frames = {}, .minutes = 1.0});
    const auto& alerts = game.services().device().Alerts();
    // Counted after the extra minute, so a repeated alert in that time would fail the test. Alerts
    // with other titles are not counted.
    EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(), [](const auto& alert) { return alert.title == "Error"; }), 1);
    // One minute was asked for; the bound of 59 leaves a second of slack while still showing that
    // the game clock kept running.
    EXPECT_GT(engine::Time::time(), 59.0f);
    EXPECT_TRUE(game.ranking().rankText.empty());
}

struct AdvertCase {
    const char* ads;
    const char* line;   // what the stage log prints
    bool rewarded;      // ten potions per watched advert
};

class OnlineAdvertTest : public ::testing::TestWithParam<AdvertCase> {};

// The autopilot, out of potions, presses the potion advert button: only a watched advert adds potions.
TEST_P(OnlineAdvertTest, TheAutopilotAsksForPotionsThroughTheAdvertButton) {
    const AdvertCase& c = GetParam();
    OnlineGame game("", c.ads);
    game.pilot->Play({.frames = {}, .minutes = 1.0});
    const std::string printed = game.out.str();
    EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
    const auto& events = game.services().analytics()->Events();
    // At least one, since the pilot may press the button again within the minute.
    EXPECT_GE(std::count(events.begin(), events.end(), "reward_getpotion"), 1);
    EXPECT_GE(SaveManager::instance->rewardPlay, 1);
    if (c.rewarded) {
        EXPECT_GE(game.services().adsCompleted(), 1);
        // Only a positive count is required, not an exact one; without a reward the count has to
        // be exactly zero.
        EXPECT_GT(SaveManager::instance->hpPotion, 0);
    } else {
        EXPECT_EQ(game.services().adsCompleted(), 0);
        EXPECT_EQ(SaveManager::instance->hpPotion, 0);
    }
}

// The ads string also names the test case, so each must be unique and made of characters
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Networks, OnlineAdvertTest,
    ::testing::Values(AdvertCase{"ready", "advert watched to the end", true},
                      AdvertCase{"fallback", "advert watched to the end", true},
                      AdvertCase{"skip", "alert \"No Reward\": Ad Skip", false},
                      AdvertCase{"none", "alert \"No ads available\": Waiting for new ads. Please retry after a while", false}),
    [](const auto& info) { return std::string(info.param.ads); });

}  // namespace
