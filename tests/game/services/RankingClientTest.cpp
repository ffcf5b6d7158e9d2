/*
 * Tests the ranking client against a real loopback HTTP server: uploading the best combo, then
 * reading the table to show the player's place and the record above it. RankedGame stores a record
 * and builds the scene with the server's address; starting the scene already causes an upload and
 * a read, and tests trigger more by hand. Answers arrive in real time, so frames are run until the
 * newest read has finished. Server faults, unusable ids and a missing address must leave the game
 * running.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/services/GetRankingRealTime.hpp"
#include "platform/LoopbackHttp.hpp"
#include "platform/TestName.hpp"
#include "ranking/RankingServer.hpp"
#include "support/GameTestWorld.hpp"

namespace services_test {
namespace {

using platform::RankingRow;
using testsupport::FixedCalendar;
using testsupport::TempDataDir;
using tools::Hostility;
using tools::RankingServer;

// Given to both the server and the client, and searched for in alert texts, where it must not
// appear.
constexpr const char* kCredential = "ranking-write-credential";
constexpr const char* kPlayer = "ab12c";

// A stored game (stage 1, best combo 57, id ab12c) played with the ranking table at `url`.
class RankedGame {
public:
    // The directory belongs to the test and is declared before the game, so that it outlives it. A
    // combo of 0 leaves the player with nothing to upload.
    RankedGame(const TempDataDir& dir, const std::string& url, int comboRecord = 57, const char* id = kPlayer) {
        testsupport::StoreRecord(dir, [&](SaveManager& record) {
            record.phase = 1;
            record.comboRecord = comboRecord;
            record.id = id;
        });
        scene::SceneOptions options;
        options.dataDir = dir.path();
        options.language = "en";
        options.clock = FixedCalendar(2025, 5, 5);
        options.services.rankingUrl = url;
        options.services.rankingCredential = kCredential;
        options.services.rankingTimeoutSeconds = 1.0;
        world_ = std::make_unique<engine::World>();
        scene::BuildGameScene(*world_, options);
    }

    engine::World& world() { return *world_; }
    GetRankingRealTime& ranking() { return *SaveManager::instance->rankingRealTime; }
    const std::vector<platform::AlertDialog>& alerts() { return GameServices::Of(*world_).device().Alerts(); }

    // Frames with the socket given time between them, until `done` holds; bounded so a fault fails.
    void FramesUntil(const std::function<bool()>& done) {
        // The limit is wall-clock time, because the answer depends on the socket and not on game
        // time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            world_->Frame(testsupport::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper, so the calling test still runs its remaining
        // lines.
        ASSERT_TRUE(done());
    }
    // Until the newest read has dealt with its answer.
    void FramesUntilRead() {
        // Without this frame, a read that finished earlier could satisfy the check at once, before
        // the new one had begun.
        world_->Frame(testsupport::kFrameSeconds);
        FramesUntil([this] { return ranking().newestRead() && !ranking().newestRead().IsRunning(); });
    }

private:
    std::unique_ptr<engine::World> world_;
};

std::unique_ptr<RankingServer> StartServer(const std::vector<RankingRow>& rows) {
    auto server = std::make_unique<RankingServer>(tools::RankingServerSettings{.credential = kCredential});
    // A null result tells the test that the server did not start; callers must check it before
    // asking for the address.
    if (!server->Start()) return nullptr;
    server->Seed(rows);
    return server;
}

TEST(RankingClient, WritesTheBestComboThenShowsThePlaceAndTheRecordAbove) {
    const auto server = StartServer({{"aaaaa", 90}, {"bbbbb", 57}, {"ccccc", 12}});
    ASSERT_TRUE(server);
    TempDataDir dir;
    RankedGame game(dir, server->url());
    // No explicit upload comes before this: starting the scene sends the stored record and reads
    // the table.
    game.FramesUntilRead();

    // Rows come in the order they were added, not by record, so the new player is last at index 3.
    const std::vector<RankingRow> rows = server->Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].id, kPlayer);
    EXPECT_EQ(rows[3].record, 57);
    // The player's 57 is listed after bbbbb's.
    EXPECT_EQ(game.ranking().rankText, "3");
    // The record above belongs to bbbbb and equals the player's own 57, so a tie still counts as a
    // place above.
    EXPECT_EQ(game.ranking().nextRankText, "57");
    EXPECT_TRUE(game.alerts().empty());

    // A new best through the combo clock's entry.
    SaveManager::instance->comboRecord = 120;
    SaveManager::instance->rankingRealTime->UploadRankingData();
    game.FramesUntilRead();
    // The player's existing row at index 3 takes the new value. With 120 above 90 nobody is ahead,
    // which is shown as a dash.
    EXPECT_EQ(server->Rows()[3].record, 120);
    EXPECT_EQ(game.ranking().rankText, "1");
    EXPECT_EQ(game.ranking().nextRankText, "-");
}

TEST(RankingClient, ThePlayerAloneIsNumberOne) {
    const auto server = StartServer({});
    ASSERT_TRUE(server);
    TempDataDir dir;
    // Even a small combo of 4 ranks first in a table with no other rows.
    RankedGame game(dir, server->url(), 4);
    game.FramesUntilRead();
    EXPECT_EQ(game.ranking().rankText, "1");
    EXPECT_EQ(game.ranking().nextRankText, "-");
}

// Records worth no row: nothing is written, but the table is still read. The stored id is checked when
// the record loads; one set during play is checked again before it is sent.
TEST(RankingClient, WritesNoRowForNoComboOrAnIdThatIsNotOurs) {
    const auto server = StartServer({{"aaaaa", 90}});
    ASSERT_TRUE(server);
    TempDataDir dir;
    RankedGame game(dir, server->url(), 0);
    game.FramesUntilRead();
    EXPECT_EQ(server->WriteCount(), 0);
    // Compared with the accepted ab12c, these include JSON punctuation, upper-case letters and a
    // sixth character.
    for (const char* id : {"", "\"x\":1,\"", "AB12C", "ab12c0"}) {
        // A combo worth uploading, so that the id alone can be the reason why nothing is written.
        SaveManager::instance->comboRecord = 40;
        SaveManager::instance->id = id;
        game.ranking().UploadRankingData();
        game.FramesUntilRead();
        EXPECT_EQ(server->WriteCount(), 0) << id;
    }
    EXPECT_EQ(server->Rows().size(), 1u);
    // The table was read, but the player has no row in it, so there is no place to show and no
    // cause for an alert.
    EXPECT_TRUE(game.ranking().rankText.empty());
    EXPECT_TRUE(game.alerts().empty());
}

struct FailureCase {
    const char* what;
    Hostility hostility;
    bool alert;  // a failed request says so; a body that is no table ends quietly
};

class RankingFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RankingFailureTest, KeepsThePlaceLastShownAndPlaysOn) {
    const FailureCase& c = GetParam();
    const auto server = StartServer({{"aaaaa", 90}});
    ASSERT_TRUE(server);
    TempDataDir dir;
    RankedGame game(dir, server->url());
    game.FramesUntilRead();
    // The fault comes after one good read, so that there is a place on show to keep.
    ASSERT_EQ(game.ranking().rankText, "2");

    server->SetHostility(c.hostility, 1500);
    // 95 would beat the 90 at the top. Had the new result been taken in, the texts would be "1"
    // and a dash, so the unchanged "2" and "90" prove that the failed read touched neither.
    SaveManager::instance->comboRecord = 95;
    game.ranking().UploadRankingData();
    game.FramesUntilRead();
    EXPECT_EQ(game.ranking().rankText, "2");
    EXPECT_EQ(game.ranking().nextRankText, "90");
    // An upload includes both a write and a read, yet a failure brings one alert and not two.
    ASSERT_EQ(game.alerts().size(), c.alert ? 1u : 0u);
    if (c.alert) {
        EXPECT_EQ(game.alerts()[0].title, "Error");
        EXPECT_FALSE(game.alerts()[0].message.empty());
        // The message is shown to the player, so it must name neither the server's address nor the
        // credential.
        EXPECT_EQ(game.alerts()[0].message.find("127.0.0.1"), std::string::npos);
        EXPECT_EQ(game.alerts()[0].message.find(kCredential), std::string::npos);
    }
    // The game goes on, and the next good read shows the place again.
    const float before = engine::Time::time();
    server->SetHostility(Hostility::None);
    // Reads without uploading again. The check below asks only for some text, so it holds whether
    // or not the 95 reached the table during the fault.
    game.ranking().ShowRankingData();
    game.FramesUntilRead();
    EXPECT_GT(engine::Time::time(), before);
    EXPECT_FALSE(game.ranking().rankText.empty());
}

// Test names may not contain spaces, so the descriptions pass through TestName first.
INSTANTIATE_TEST_SUITE_P(Answers, RankingFailureTest,
                         ::testing::Values(FailureCase{"error status", Hostility::Error, true},
                                           FailureCase{"timeout", Hostility::Slow, true},
                                           FailureCase{"too large", Hostility::Oversized, true},
                                           FailureCase{"malformed", Hostility::Malformed, false},
                                           FailureCase{"wrong types", Hostility::WrongTypes, false}),
                         [](const auto& info) { return platform_test::TestName(info.param.what); });

TEST(RankingClient, ATableWithoutThePlayerShowsNothingAndAStoppedTableAlertsOncePerRead) {
    auto server = StartServer({{"aaaaa", 90}});
    ASSERT_TRUE(server);
    TempDataDir dir;
    // With combo 0 there is nothing to upload, so the alerts counted after the server stops come
    // from the reads.
    RankedGame game(dir, server->url(), 0);
    game.FramesUntilRead();
    EXPECT_TRUE(game.ranking().rankText.empty());
    EXPECT_TRUE(game.alerts().empty());

    // Destroying the server while the game runs makes the following requests fail.
    server.reset();
    game.ranking().UploadRankingData();
    game.FramesUntilRead();
    game.ranking().ShowRankingData();
    game.FramesUntilRead();
    // One alert from the read that follows the upload call and one from the direct read.
    EXPECT_EQ(game.alerts().size(), 2u);
    EXPECT_TRUE(game.ranking().rankText.empty());
}

TEST(RankingClient, WithNoAddressSendsNothingAndSaysSoOnce) {
    TempDataDir dir;
    // Capture starts before the game is built, because the message may already be printed while
    // the scene starts.
    testing::internal::CaptureStderr();
    RankedGame game(dir, "");
    game.world().Frame(testsupport::kFrameSeconds);
    game.ranking().UploadRankingData();
    game.ranking().ShowRankingData();
    for (int i = 0; i < 5; ++i)
        game.world().Frame(testsupport::kFrameSeconds);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameServices::Of(game.world()).ranking(), nullptr);
    // Both calls above returned without starting a read, so there is no handle to wait on;
    // FramesUntilRead would run into its time limit here.
    EXPECT_FALSE(game.ranking().newestRead());
    EXPECT_TRUE(game.alerts().empty());
    // Two games were played (the stored record's and this one), and it is said at most once a run.
    const std::string line = "ranking: no table address is set; the ranking is off\n";
    // First and last match coincide if the line occurs once. They also agree if it is absent, as
    // when an earlier test in the same process has already printed it.
    EXPECT_EQ(said.find(line), said.rfind(line));
}

}  // namespace
}  // namespace services_test
