/*
 * Plays the two ends of the story with the autopilot: the tutorial up to stage 1, and the last
 * stage through the ending back to stage 1. Each test starts the game, steps it until a condition
 * holds or a frame limit runs out, then compares three witnesses: the live managers, the record
 * read back from the store, and the autopilot's printed text. A test that needs a stored record
 * must write it before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/bosses/LastBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"
#include "platform/SaveStore.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::TempDataDir;

constexpr int kSecond = 60;  // frames
constexpr int kLastStage = 20;

// A null object counts as not shown, and so does an active one under an inactive parent.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// The autopilot on the default scene in a data directory of the test's own.
class StoryStage : public ::testing::Test {
protected:
    // Called by each test instead of running in SetUp, so that a test can first put a record into
    // `dir`.
    void Start() {
        game = std::make_unique<SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), "en");
        pilot = std::make_unique<app::Autopilot>(game->world(), out);
    }
    // Tests the condition before each step and once more after the last, so a condition met by the
    // final step still counts. At most `limit` frames are played; a condition that stays false
    // plays exactly that many.
    bool PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
        }
        return done();
    }
    // Loads into a fresh object, so the result shows what was written and not what the running
    // game holds. Null means that the load failed, as it must before the first save.
    std::unique_ptr<SaveManager> Stored() {
        auto stored = std::make_unique<SaveManager>();
        if (!GameServices::Of(game->world()).saveStore()->Load(SaveManager::kRecordKey, *stored)) return nullptr;
        return stored;
    }
    // A missing event gives `events.size()`, which is past every real index.
    std::size_t Position(const std::vector<std::string>& events, const char* name) {
        return static_cast<std::size_t>(std::find(events.begin(), events.end(), name) - events.begin());
    }

    // Members are destroyed from the bottom up: the pilot goes before the stream and world it was
    // given, and the world before its directory.
    TempDataDir dir;
    std::unique_ptr<SceneWorld> game;
    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
};

TEST_F(StoryStage, ANewGamePlaysTheTutorialUntilABlackHoleCatchesItsBossThenTheFirstStageBegins) {
    Start();
    ASSERT_EQ(Stored(), nullptr);
    ASSERT_TRUE(PlayUntil([] { return SaveManager::instance->phase == 1; }, 10 * 60 * kSecond)) << out.str();

    // The first record: stage 1 with every magic back at tier 0.
    const std::unique_ptr<SaveManager> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->phase, 1);
    for (const int tier : {stored->fire, stored->ice, stored->wind, stored->lightning, stored->blackhole})
        EXPECT_EQ(tier, 0);
    const std::vector<std::string>& events = GameServices::Of(game->world()).analytics()->Events();
    // Together the three comparisons prove presence as well as order: a missing event sits at
    // `events.size()` and fails either the comparison that has it on the left or the last one.
    EXPECT_LT(Position(events, "start_Tuto"), Position(events, "meet_tutoBoss"));
    EXPECT_LT(Position(events, "meet_tutoBoss"), Position(events, "end_Tuto"));
    EXPECT_LT(Position(events, "end_Tuto"), events.size());

    const GameManager& registry = *GameManager::instance;
    ASSERT_TRUE(PlayUntil([&registry] { return Shown(registry.BossOf(1)); }, 3 * kSecond)) << out.str();
    EXPECT_FALSE(Shown(registry.BossOf(0)));
    EXPECT_LT(engine::Distance(Player::instance->transform().position(), registry.humanStartPosition->position()),
              30.0f);
    // No tutorial hint is left behind.
    PlayUntil([] { return false; }, 20 * kSecond);
    EXPECT_FALSE(Shown(UIManager::instance->blackholeArrow.get()));
    EXPECT_FALSE(Shown(UIManager::instance->useMagic.get()));
    EXPECT_FALSE(Shown(SaveManager::instance->tutoText.get()));

    const std::string text = out.str();
    const std::size_t falls = text.find("boss tutoboss falls");
    const std::size_t ends = text.find("the tutorial ends");
    const std::size_t appears = text.find("boss boss01 appears");
    // These must be asserted before the order is compared: `npos` is the largest value, so a
    // missing "appears" line would otherwise pass as the latest.
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(ends, std::string::npos) << text;
    ASSERT_NE(appears, std::string::npos) << text;
    EXPECT_LT(falls, ends);
    EXPECT_LT(ends, appears);
}

TEST_F(StoryStage, AtTheLastStageTheFinalBossFallsTheEndingPlaysAndTheRunRestartsAtStageOne) {
    // Stored before Start, so the world is built on a record that is already at the last stage.
    testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = kLastStage; });
    Start();
    // The pointer is used again after the restart, so the test relies on the boss object being
    // switched off rather than destroyed.
    const LastBoss* boss = GameManager::instance->BossOf(kLastStage)->GetComponent<LastBoss>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(PlayUntil([boss] { return boss->dying(); }, 10 * 60 * kSecond)) << out.str();
    EXPECT_FALSE(Shown(&UIManager::instance->roullet->gameObject()));
    ASSERT_TRUE(PlayUntil([] { return Shown(GameManager::instance->endingDirector.get()); }, 5 * kSecond));
    ASSERT_TRUE(PlayUntil([] { return SaveManager::instance->phase == 1; }, 20 * kSecond)) << out.str();

    EXPECT_EQ(SaveManager::instance->completeCount, 1);
    // Read only after the live phase has returned to 1, so the count and the new phase are both
    // expected in the store by then.
    const std::unique_ptr<SaveManager> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->completeCount, 1);
    EXPECT_EQ(stored->phase, 1);
    ASSERT_TRUE(PlayUntil([] { return Shown(GameManager::instance->BossOf(1)); }, 3 * kSecond));
    EXPECT_FALSE(Shown(&boss->gameObject()));
    EXPECT_TRUE(Player::instance->enabled());
    // The clock runs again once the next boss's meeting, if any, is over.
    EXPECT_TRUE(PlayUntil([] { return engine::Time::timeScale() == 1.0f; }, 10 * kSecond));

    const std::string text = out.str();
    const std::size_t falls = text.find("boss boss20 falls");
    const std::size_t ending = text.find("the ending: the game is complete");
    // Searching from the boss's fall keeps an earlier stage line from matching. If the fall is
    // missing, the search starts at 0 and the first assertion below reports the real cause.
    const std::size_t stage = text.find("stage 1", falls == std::string::npos ? 0 : falls);
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(ending, std::string::npos) << text;
    ASSERT_NE(stage, std::string::npos) << text;
    EXPECT_LT(falls, ending);
    // The final boss opens no roulette (a fever's combo reward may).
    EXPECT_EQ(text.find("the roulette opens for the cleared stage"), std::string::npos) << text;
}

}  // namespace
