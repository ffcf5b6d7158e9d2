#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "engine/core/World.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/CommonBee.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr int kSecond = 60;  // frames

template <class Kind>
int Deaths(engine::World& world) {
    std::vector<Kind*> creatures;
    world.FindObjectsOfType(creatures, true);
    int deaths = 0;
    for (const Kind* creature : creatures)
        deaths += creature->deaths();
    return deaths;
}

// From the stored fifth stage the mage starts in Elf land, where bees and wolves come for it.
TEST(CreatureStage, TheAutopilotFightsBeesAndWolvesAndTheSummaryCountsThem) {
    testsupport::TempDataDir dir;
    testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = 5; });
    testsupport::SceneWorld game(dir);
    std::ostringstream out;
    app::Autopilot pilot(game.world(), out);
    for (int i = 0; i < 4 * 60 * kSecond; ++i) {
        pilot.Step();
        ASSERT_LE(ObjectPooler::instance->MemberCount("Bee"), 200);
        ASSERT_LE(ObjectPooler::instance->MemberCount("CommonWolf"), 200);
    }
    const int bees = Deaths<CommonBee>(game.world());
    const int wolves = Deaths<CommonWolf>(game.world());
    EXPECT_GT(bees + wolves, 0);
    pilot.log().PrintSummary(pilot.frames(), 0);
    const std::string text = out.str();
    const std::string counted =
        "creature kills: bees " + std::to_string(bees) + ", wolves " + std::to_string(wolves) + ", dragons ";
    EXPECT_NE(text.find(counted), std::string::npos) << text;
}

}  // namespace
