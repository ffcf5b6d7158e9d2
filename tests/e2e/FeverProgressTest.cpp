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

// The record as the tutorial's end stores it: stage 1, every magic still to learn.
class FeverRun : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StoreRecord(dir, [](SaveManager& record) { record.EndTutorial(); });
        game = std::make_unique<testsupport::SceneWorld>(dir);
        game->Frames(1);
    }
    engine::World& world() { return game->world(); }

    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
};

// From the stored first stage the autopilot plays twenty game-minutes: it takes the cards the kill counter
// opens, the tiers rise, and a fever runs its 180 real seconds and ends with the tiers from before it.
TEST_F(FeverRun, TwentyMinutesTakeCardsRunAFeverAndEndItWithTheTiersRestored) {
    std::ostringstream out;
    app::Autopilot pilot(world(), out);
    SaveManager& record = *SaveManager::instance;
    bool sawFever = false;
    bool endedFever = false;
    int tiersBefore = -1;
    int savedAtStart[MagicProgress::kElements] = {};
    while (engine::Time::time() < 20.0 * 60.0 && engine::Time::unscaledTime() < 200.0 * 60.0) {
        const bool wasFever = record.fever;
        const int resets = record.runResets;
        pilot.Step();
        if (!wasFever && record.fever) {
            sawFever = true;
            tiersBefore = TierSum(record);
            for (int e = 0; e < MagicProgress::kElements; ++e) savedAtStart[e] = MagicProgress::SavedTier(record, e);
            for (int e = 0; e < MagicProgress::kElements; ++e) EXPECT_EQ(MagicProgress::Tier(record, e), 3);
        }
        // A fever that ran its countdown out, not one a run reset stopped.
        if (wasFever && !record.fever && record.runResets == resets && !endedFever) {
            endedFever = true;
            // The tiers come back as they were saved, raised by whatever card was taken meanwhile.
            for (int e = 0; e < MagicProgress::kElements; ++e) {
                EXPECT_EQ(MagicProgress::Tier(record, e), MagicProgress::SavedTier(record, e));
                EXPECT_GE(MagicProgress::Tier(record, e), savedAtStart[e]);
            }
        }
    }
    pilot.log().PrintSummary(pilot.frames(), pilot.casts());
    const std::string text = out.str();
    EXPECT_TRUE(sawFever) << text;
    EXPECT_TRUE(endedFever) << text;
    EXPECT_GE(tiersBefore, 1) << text;
    EXPECT_FALSE(LinesWith(text, "magic tiers: ").empty()) << text;
    EXPECT_FALSE(LinesWith(text, "fever starts").empty()) << text;
    EXPECT_FALSE(LinesWith(text, "fever ends").empty()) << text;
    const std::vector<std::string> summary = LinesWith(text, "played ");
    ASSERT_FALSE(summary.empty()) << text;
    EXPECT_NE(summary.back().find("best combo "), std::string::npos) << summary.back();
    EXPECT_NE(summary.back().find("tiers fire "), std::string::npos) << summary.back();
}

}  // namespace
