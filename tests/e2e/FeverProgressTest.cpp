#include <gtest/gtest.h>


#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "support/GameTestWorld.hpp"

namespace {

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

int TierSum(const SaveManager& record) {
    return record.fire + record.ice + record.wind + record.lightning + record.blackhole;
}

// During fever the tiers it will bring back.
int LearnedTierSum(const SaveManager& record) {
    if (!record.fever) return TierSum(record);
    return record.tempfire + record.tempice + record.tempwind + record.templightning + record.tempblackhole;
}

// A fresh data directory: the game starts new, under the title.
class FeverRun : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<testsupport::SceneWorld>(dir); }
    engine::World& world() { return game->world(); }

    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

int Number(const std::string& line, const std::string& after) {
    const std::size_t at = line.find(after);
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + after.size()));
}

// A new game played by the autopilot for twenty game-minutes: past the tutorial it takes the cards the kill
// counter opens and the tiers rise; a fever runs its 180 real seconds and ends with the tiers from before
// it, raised by any card taken meanwhile; the summary names the tiers, the kills and the best combo.
TEST_F(FeverRun, ANewGameTakesCardsRunsAFeverAndEndsItWithTheTiersRestored) {
    std::ostringstream out;
    app::Autopilot pilot(world(), out);
    bool sawFever = false;
    bool endedFever = false;
    int cardsTaken = 0;
    int savedAtStart[MagicProgress::kElements] = {};
    while (engine::Time::time() < 20.0 * 60.0 && engine::Time::unscaledTime() < 200.0 * 60.0) {
        const SaveManager* before = SaveManager::instance;
        const bool wasFever = before != nullptr && before->fever;
        const int resets = before != nullptr ? before->runResets : 0;
        const int lastingBefore = before != nullptr && before->phase > 0 ? TierSum(*before) : -1;
        pilot.Step();
        SaveManager& record = *SaveManager::instance;
        if (!wasFever && !record.fever && lastingBefore >= 0 && TierSum(record) > lastingBefore) ++cardsTaken;
        if (!wasFever && record.fever) {
            sawFever = true;
            for (int e = 0; e < MagicProgress::kElements; ++e) savedAtStart[e] = MagicProgress::SavedTier(record, e);
            for (int e = 0; e < MagicProgress::kElements; ++e) EXPECT_EQ(MagicProgress::Tier(record, e), 3);
        }
        // A fever that ran its countdown out, not one a run reset stopped.
        if (wasFever && !record.fever && record.runResets == resets && !endedFever) {
            endedFever = true;
            for (int e = 0; e < MagicProgress::kElements; ++e) {
                EXPECT_EQ(MagicProgress::Tier(record, e), MagicProgress::SavedTier(record, e));
                EXPECT_GE(MagicProgress::Tier(record, e), savedAtStart[e]);
            }
        }
    }
    pilot.log().PrintSummary(pilot.frames(), pilot.casts());
    const std::string text = out.str();
    const SaveManager& record = *SaveManager::instance;
    EXPECT_FALSE(LinesWith(text, "the tutorial ends").empty()) << text;
    EXPECT_TRUE(sawFever) << text;
    EXPECT_TRUE(endedFever) << text;
    EXPECT_GE(cardsTaken, 1) << text;
    EXPECT_GE(LearnedTierSum(record), 1);
    EXPECT_FALSE(LinesWith(text, "magic tiers: ").empty()) << text;
    EXPECT_FALSE(LinesWith(text, "fever starts").empty()) << text;
    EXPECT_FALSE(LinesWith(text, "fever ends").empty()) << text;
    const std::vector<std::string> combos = LinesWith(text, "combo of ");
    ASSERT_FALSE(combos.empty()) << text;
    const std::vector<std::string> summary = LinesWith(text, "played ");
    ASSERT_FALSE(summary.empty()) << text;
    const std::string& last = summary.back();
    EXPECT_NE(last.find("tiers fire "), std::string::npos) << last;
    EXPECT_EQ(Number(last, "best combo "), record.comboRecord) << last;
    EXPECT_GT(record.comboRecord, 0);
    // Every scored combo's kills are kills: the total is never below the best combo.
    EXPECT_GE(Number(last, "kills "), record.comboRecord) << last;
    EXPECT_EQ(Number(last, "kills "), record.enemyKills) << last;
}

}  // namespace
