/*
 * Checks that switching off one scene object grants the bird: the record's flag is set, the fly
 * button appears, and two messages follow each other in the user's language. Start builds a scene
 * and leaves that object switched on, so the test's own SetActive(false) is the trigger. The
 * messages run on real time and the button's growth on the game clock, so the checks are made
 * first with the clock at 0 and then with it running. Tearing down a world must not count as the
 * trigger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/GetBird.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::SceneWorld;
using testsupport::TempDataDir;

struct GrantTexts {
    const char* language;
    const char* joined;
    const char* hint;
};

class GetBirdTest : public ::testing::Test {
protected:
    void Start(const char* language) {
        game = std::make_unique<SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), language);
        game->Frames(2);
        // Passing true includes inactive objects in the search, which is needed because the object
        // starts switched off.
        GetBird* component = game->world().FindObjectOfType<GetBird>(true);
        ASSERT_NE(component, nullptr);
        grant = &component->gameObject();
        EXPECT_FALSE(grant->activeSelf());  // it waits for the bat lord's event
        grant->SetActive(true);
        game->Frames(1);
    }
    std::string Desc() const { return std::string(UIManager::instance->descText->text()); }
    engine::AudioSystem& audio() { return game->world().System<engine::AudioSystem>(); }
    // Adding 0.5 rounds to the nearest frame: 2.9 seconds is 174 frames even if the float product
    // falls just short of it.
    void RealSeconds(float seconds) { game->Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Declared before game, so it is destroyed after it and the directory outlasts the scene that
    // uses it.
    TempDataDir dir;
    std::unique_ptr<SceneWorld> game;
    engine::GameObject* grant = nullptr;
};

TEST_F(GetBirdTest, TheSwitchOffGrantsTheBirdShowsTheButtonAndTalksInTheUsersLanguageOnRealTime) {
    const GrantTexts cases[] = {
        {"ko", "새가 동료가 되었다.", "아이콘을 눌려서 새를 탈수 있습니다."},
        {"en", "The bird join the party.", "Click icon to ride the bird."},
        {"ja", "鳥が仲間になった。", "アイコンをクリックして鳥に乗ることができます。"},
    };
    for (const GrantTexts& c : cases) {
        SCOPED_TRACE(c.language);
        Start(c.language);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);  // a new game's opening holds the clock
        EXPECT_FALSE(SaveManager::instance->canFly);
        // Counted before the switch-off, so that sounds played earlier do not matter and only the
        // increase is checked.
        const int buys = audio().CountPlays("Buy");
        const int selects = audio().CountPlays("Select");

        grant->SetActive(false);
        EXPECT_TRUE(SaveManager::instance->canFly);
        engine::GameObject& button = *UIManager::instance->flyButton;
        EXPECT_TRUE(button.activeSelf());
        EXPECT_EQ(button.transform().localScale(), engine::Vector3(0.0f));
        EXPECT_EQ(Desc(), c.joined);
        game->Frames(1);
        EXPECT_EQ(audio().CountPlays("Buy"), buys + 1);

        // With the frame above this makes 175 frames, just short of 3 seconds, so the first
        // message still stands. The next 12 frames cross the 180 mark and bring the hint, which is
        // gone by frame 361.
        RealSeconds(2.9f);
        EXPECT_EQ(Desc(), c.joined);
        RealSeconds(0.2f);
        EXPECT_EQ(Desc(), c.hint);
        EXPECT_EQ(audio().CountPlays("Select"), selects + 1);
        RealSeconds(2.9f);
        EXPECT_EQ(Desc(), "");
        // The button grows on the game clock, which the opening still holds.
        EXPECT_EQ(button.transform().localScale(), engine::Vector3(0.0f));
        engine::Time::SetTimeScale(1.0f);
        RealSeconds(0.5f);
        EXPECT_EQ(button.transform().localScale(), engine::Vector3(1.0f));
        // Ends this world before the next Start. Assigning a new one straight away would build it
        // while the old one was still alive on the same directory.
        game.reset();
    }
}

TEST_F(GetBirdTest, ClosingTheGameIsNoSwitchOff) {
    Start("en");
    // A second world holds its own grant object; tearing it down must not grant the bird in the first.
    {
        engine::World other;
        other.CreateGameObject("GetBird").AddComponent<GetBird>();
        // One frame lets the component come to life, so that Quit tears down an object that was
        // really switched on.
        other.Frame(testsupport::kFrameSeconds);
        other.Quit();
    }
    game->world().MakeCurrent();
    EXPECT_FALSE(SaveManager::instance->canFly);
    EXPECT_EQ(Desc(), "");
}

}  // namespace
