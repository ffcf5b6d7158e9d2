#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Autopilot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

constexpr int kSecond = 60;  // frames

bool Logged(const std::string& text, const char* line) {
    return text.find(line) != std::string::npos;
}

// From the stored first stage the mage starts in Human land, a short walk from the chicken's event: the
// autopilot walks up, presses Fight by touch and fights it; the horse it wins is kept across a restart.
TEST(FieldEventStage, TheAutopilotPressesFightAndWinsTheChickensHorseForGood) {
    testsupport::TempDataDir dir;
    testsupport::StoreRecord(dir, [](SaveManager& record) { record.phase = 1; });
    std::string text;
    {
        testsupport::SceneWorld game(dir);
        std::ostringstream out;
        app::Autopilot pilot(game.world(), out);
        for (int i = 0; i < 4 * 60 * kSecond && !Logged(out.str(), "the horse joins the party"); ++i)
            pilot.Step();
        pilot.Step();
        text = out.str();
        game.world().Quit();
    }
    EXPECT_TRUE(Logged(text, "the chicken's event offers a fight")) << text;
    EXPECT_TRUE(Logged(text, "the mage fights the chicken")) << text;
    EXPECT_TRUE(Logged(text, "the chicken falls")) << text;
    ASSERT_TRUE(Logged(text, "the chicken's event is won: the horse joins the party")) << text;

    testsupport::SceneWorld again(dir);
    again.Frames(1);
    const SaveManager& record = *SaveManager::instance;
    EXPECT_TRUE(record.eventChicken);
    EXPECT_TRUE(record.canRide);
    EXPECT_FALSE(record.questEnemies->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(UIManager::instance->rideButton->activeSelf());
}

}  // namespace
