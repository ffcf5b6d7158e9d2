#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/World.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/services/AdManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr int kSecond = 60;  // frames

bool Logged(const std::string& text, const char* line) {
    return text.find(line) != std::string::npos;
}

// From the stored first stage, the first land's bard and box are a short walk away: the autopilot takes the
// bard's offer by touch (the advert shows the box, and the play camera comes back after it), walks to the box
// it showed and opens it by touch, once.
TEST(TreasureStage, TheAutopilotTakesTheBardsHintAndOpensTheFirstBoxByTouch) {
    testsupport::TempDataDir dir;
    testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    testsupport::SceneWorld game(dir);
    GameServices::Of(game.world()).ConfigureAds("ready");
    std::ostringstream out;
    app::Autopilot pilot(game.world(), out);
    for (int i = 0; i < 8 * 60 * kSecond && !Logged(out.str(), "treasure box 1 is opened"); ++i)
        pilot.Step();
    for (int i = 0; i < 6 * kSecond; ++i)
        pilot.Step();
    const std::string text = out.str();
    EXPECT_TRUE(Logged(text, "bard 1 offers a hint")) << text;
    EXPECT_TRUE(Logged(text, "bard 1's hint shows treasure box 1")) << text;
    ASSERT_TRUE(Logged(text, "treasure box 1 is opened: fire magic hits harder")) << text;
    EXPECT_EQ(text.find("treasure box 1 is opened"), text.rfind("treasure box 1 is opened"));
    EXPECT_TRUE(SaveManager::instance->findedTreasurebox[0]);
    // The hint camera has gone off again by itself.
    EXPECT_FALSE(AdManager::instance->treasureCam1->activeSelf());
}

}  // namespace
