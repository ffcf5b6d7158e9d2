#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "support/StoredGameTest.hpp"

namespace {

constexpr int kSecond = 60;  // frames
constexpr int kFightLimit = 12 * 60 * kSecond;

// A boss of the Elf land and what its fight must show in the stage log: the moves every fight shows (the
// ElfBoss's summons close a cycle of ten blows, which an autopilot on the move seldom lets it finish).
struct StageBoss {
    const char* name;
    int stage;
    int dialogue;
    std::vector<const char*> moves;
};

const StageBoss kStageBosses[] = {
    {.name = "WolboLyn", .stage = 5, .dialogue = -1, .moves = {"leaps"}},
    {.name = "Babarian", .stage = 6, .dialogue = -1, .moves = {"throws an axe"}},
    {.name = "OrkBoss", .stage = 7, .dialogue = -1, .moves = {"spins", "is stunned"}},
    // The field's errands (a bard's hint, the mushroom's fight) can take the mage out of Horn's reach for the
    // whole fight; its lightning and shots are the unit tests' to show.
    {.name = "Horn", .stage = 8, .dialogue = 1, .moves = {}},
    {.name = "ElfBoss", .stage = 9, .dialogue = 2, .moves = {"drops lightning around the mage"}},
};

// The stored road at the boss's stage, played by the autopilot alone.
class FieldBossStage : public testsupport::StoredGameTest, public ::testing::WithParamInterface<StageBoss> {
protected:
    int StoredStage() const override { return GetParam().stage; }
    void SetUp() override {
        StoredGameTest::SetUp();
        pilot = std::make_unique<app::Autopilot>(world(), out);
        boss = GameManager::instance->BossOf(StoredStage())->GetComponent<DefaultBoss>();
        ASSERT_NE(boss, nullptr);
    }
    // Steps until `done` holds; false when the limit comes first.
    bool PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            pilot->Step();
        }
        return done();
    }
    int Logged(const std::string& name) {
        const auto& events = GameServices::Of(world()).analytics()->Events();
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    std::ostringstream out;
    std::unique_ptr<app::Autopilot> pilot;
    DefaultBoss* boss = nullptr;
};

TEST_P(FieldBossStage, TheAutopilotFightsTheBossUntilItFallsAndTheNextStageBegins) {
    const StageBoss& c = GetParam();
    const int stage = c.stage;
    ASSERT_TRUE(PlayUntil([this] { return boss->meetPlayer; }, 3 * 60 * kSecond)) << out.str();
    ASSERT_TRUE(PlayUntil([this] { return !boss->isAlive; }, kFightLimit)) << out.str();
    EXPECT_EQ(SaveManager::instance->dialogueIndex, c.dialogue);
    ASSERT_TRUE(PlayUntil([stage] { return SaveManager::instance->phase == stage + 1; }, 60 * kSecond)) << out.str();
    EXPECT_EQ(Logged("stage_" + std::to_string(stage) + "_clear"), 1);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    engine::GameObject& next = *GameManager::instance->BossOf(stage + 1);
    ASSERT_TRUE(PlayUntil([&next] { return next.activeSelf(); }, 3 * kSecond)) << out.str();
    // The fallen boss's dialogue comes with the next stage, holding the arrow's message.
    const auto& dialogue = SaveManager::instance->dialogue;
    for (std::size_t i = 0; i < dialogue.size(); ++i)
        EXPECT_EQ(dialogue[i] && dialogue[i]->activeSelf(), static_cast<int>(i) == c.dialogue) << i;

    pilot->Step();
    const std::string text = out.str();
    char name[16];
    std::snprintf(name, sizeof(name), "boss%02d", stage);
    const std::string self = std::string("boss ") + name + " ";
    const std::size_t meets = text.find(self + "meets the mage");
    const std::size_t falls = text.find(self + "falls");
    const std::size_t gone = text.find(self + "is gone");
    ASSERT_NE(meets, std::string::npos) << text;
    ASSERT_NE(falls, std::string::npos) << text;
    ASSERT_NE(gone, std::string::npos) << text;
    EXPECT_LT(meets, falls);
    EXPECT_LT(falls, gone);
    for (const char* move : c.moves) {
        const std::size_t at = text.find(self + move);
        EXPECT_NE(at, std::string::npos) << move << "\n" << text;
        EXPECT_LT(at, falls) << move;
    }
    EXPECT_NE(text.find("stage " + std::to_string(stage + 1)), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Bosses, FieldBossStage, ::testing::ValuesIn(kStageBosses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
