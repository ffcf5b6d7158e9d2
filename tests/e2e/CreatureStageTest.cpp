#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/CommonBee.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/enemies/OneEyedBat.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/PilotedGame.hpp"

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

// Steps until `done` holds or `limit` frames have gone; whether it holds.
bool PlayUntil(app::Autopilot& pilot, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
        pilot.Step();
    return done();
}

std::string HudMessage() {
    const engine::Text* message = UIManager::instance->descText.get();
    return message != nullptr ? message->text() : std::string();
}

// The second stage, with the bat lord's event won and the bird in the party.
void WithTheBird(SaveManager& record) {
    record.phase = 2;
    record.canFly = true;
    record.eventEgg = true;
}

// The stored record has the bird: the autopilot takes off by the fly button, steers the bird to the dragon
// until the mage's shots bring it down, is named dragon slayer with 10 more power, and lands by the button
// over the stage's start point.
TEST(CreatureStage, WithTheBirdTheAutopilotFliesHuntsTheDragonDownAndLandsAtTheStart) {
    testsupport::PilotedGame played(WithTheBird, "en");
    app::Autopilot& pilot = played.pilot;
    const std::ostringstream& out = played.out;
    const Player& mage = *Player::instance;
    const CommonDragon& dragon = *played.world().FindObjectOfType<CommonDragon>();

    pilot.Step();
    ASSERT_TRUE(UIManager::instance->flyButton->activeInHierarchy());
    ASSERT_TRUE(PlayUntil(pilot, [&mage] { return mage.fly; }, 30 * kSecond)) << out.str();
    ASSERT_TRUE(PlayUntil(pilot, [&dragon] { return !dragon.isAlive; }, 3 * 60 * kSecond)) << out.str();
    // The power follows the title, both in real time after the fall.
    const int power = SaveManager::instance->power;
    EXPECT_TRUE(PlayUntil(pilot, [] { return HudMessage() == "Dragon slayer."; }, 3 * kSecond)) << out.str();
    ASSERT_TRUE(PlayUntil(pilot, [] { return HudMessage() == "Power + 10"; }, 5 * kSecond)) << out.str();
    EXPECT_EQ(SaveManager::instance->power, power + 10);

    ASSERT_TRUE(PlayUntil(pilot, [&mage] { return !mage.fly && !mage.ride; }, 60 * kSecond)) << out.str();
    const engine::Vector3 at = mage.transform().position();
    const engine::Vector3 home = GameManager::instance->StartPositionFor(SaveManager::instance->phase)->position();
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_LT(engine::Distance(at, home), 5.0f);
    EXPECT_FALSE(dragon.gameObject().activeSelf());
    EXPECT_EQ(dragon.deaths(), 1);
    // On the ground the stick walks the mage again.
    EXPECT_TRUE(PlayUntil(pilot, [&mage, at] { return engine::Distance(mage.transform().position(), at) > 2.0f; },
                          30 * kSecond));

    const std::string text = out.str();
    std::size_t from = 0;
    for (const char* line : {"the mage flies on the bird", "the dragon falls", "the HUD hails the dragon slayer",
                             "the dragon slayer's power: ", "the mage is on foot"}) {
        const std::size_t found = text.find(line, from);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        from = found;
    }
}

// A dragon that hangs below the level the mage's shots fly at (as one that chased the bird while it rose
// does) is drawn out until it has climbed into their path, and then falls to them.
TEST(CreatureStage, ADragonBelowTheShotsIsDrawnUpIntoThemAndFallsToThem) {
    testsupport::PilotedGame played(
        [](SaveManager& record) {
            WithTheBird(record);
            // Only the mage's plain shots: guided ones and the companions' rays find it at any height.
            record.guideMissile = false;
            record.orbits.assign(record.orbits.size(), false);
            record.tinkerbellAmount = 0;
            record.shurikenAmount = 0;
        },
        "en");
    app::Autopilot& pilot = played.pilot;
    const Player& mage = *Player::instance;
    CommonDragon& dragon = *played.world().FindObjectOfType<CommonDragon>();
    const auto place = [&dragon](const engine::Vector3& at) {
        engine::Tween::KillAll(engine::Ref<engine::Transform>(dragon.transform()));
        dragon.transform().SetPosition(at);
    };
    ASSERT_TRUE(PlayUntil(pilot, [&mage] { return mage.fly; }, 30 * kSecond)) << played.out.str();
    // Out of reach while the round of the settings (whose auto magic casts for a moment) goes by.
    place({1000.0f, 30.0f, 1000.0f});
    ASSERT_TRUE(PlayUntil(pilot, [&played] { return played.out.str().find("the share sheet opens") != std::string::npos; },
                          60 * kSecond));
    for (int i = 0; i < 2 * kSecond; ++i)
        pilot.Step();
    const engine::Vector3 at = mage.transform().position();
    ASSERT_GT(at.y, 30.0f);
    ASSERT_TRUE(dragon.isAlive);
    place({at.x + 10.0f, at.y - 8.0f, at.z});

    ASSERT_TRUE(PlayUntil(pilot, [&dragon] { return !dragon.isAlive; }, 2 * 60 * kSecond)) << played.out.str();
    EXPECT_GT(dragon.transform().position().y, at.y - 5.0f);
    EXPECT_TRUE(PlayUntil(pilot, [] { return HudMessage() == "Dragon slayer."; }, 3 * kSecond)) << played.out.str();
}

// The bat hovers by the first land's start point; the mage's shots and the autopilot's magic bring it down
// (nothing else can), and it stays gone.
TEST(CreatureStage, TheBatByTheFirstLandsStartFallsToTheMagesMagic) {
    testsupport::PilotedGame played([](SaveManager& record) { record.phase = 1; });
    app::Autopilot& pilot = played.pilot;
    const OneEyedBat& bat = *played.world().FindObjectOfType<OneEyedBat>();
    ASSERT_TRUE(bat.isAlive);

    ASSERT_TRUE(PlayUntil(pilot, [&bat] { return !bat.isAlive; }, 2 * 60 * kSecond)) << played.out.str();
    EXPECT_LE(bat.hp, 0.0f);
    EXPECT_TRUE(PlayUntil(pilot, [&bat] { return !bat.gameObject().activeSelf(); }, 5 * kSecond));
    for (int i = 0; i < 10 * kSecond; ++i)
        pilot.Step();
    EXPECT_FALSE(bat.gameObject().activeSelf());
    EXPECT_EQ(bat.deaths(), 1);
    EXPECT_NE(played.out.str().find("the bat falls"), std::string::npos) << played.out.str();
}

// Ten game minutes of a new game on a fresh data directory: the summary counts kills of every creature
// kind, the dragon's and the bat's included.
TEST(CreatureStage, TenMinutesOfANewGameKillEveryCreatureKind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "ten minutes of a new game are played by the release build; the stage tests cover the same code";
#endif
    const testsupport::TempDataDir dir;
    engine::World world;
    testsupport::BuildNewGame(world, dir);
    std::ostringstream out;
    app::Autopilot pilot(world, out);
    pilot.Play({.frames = std::nullopt, .minutes = 10.0});

    const std::string text = out.str();
    const std::size_t at = text.find("creature kills: ");
    ASSERT_NE(at, std::string::npos) << text;
    int bees = 0;
    int wolves = 0;
    int dragons = 0;
    int bats = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "creature kills: bees %d, wolves %d, dragons %d, bats %d", &bees, &wolves,
                          &dragons, &bats),
              4)
        << text.substr(at);
    EXPECT_GT(bees, 0);
    EXPECT_GT(wolves, 0);
    EXPECT_EQ(dragons, 1);
    EXPECT_EQ(bats, 1);
    world.Quit();
}

}  // namespace
