/*
 * Plays a short Timeline through a Director and checks when it switches objects, fires signals,
 * holds, pauses and stops. MakeDirector binds the tracks to the fixture's objects, logs signals by
 * name and counts calls of the stopped callback; switching its object on starts playback, and
 * Frames moves time on in quarter seconds. That step is exact in binary, so summed times land
 * right on clip edges and signal times. Later tests replace a handler to see playback survive
 * being ended from inside a signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/timeline/Director.hpp"

using namespace engine;

namespace {

// Two objects switched by a 3 s sequence, and four signals (two at the same time).
std::shared_ptr<Timeline> Ending() {
    // A clip includes its start and excludes its end: Boss is on at 0.5 and off at 1.5. Banner's
    // clip ends with the timeline itself and stays on there. Signals are added out of time order
    // on purpose; the two at 1.0 fire in the order they were added.
    auto timeline = std::make_shared<Timeline>("Ending", 3.0f);
    timeline->AddActivation("Boss", 0.5f, 1.5f);
    timeline->AddActivation("Boss", 2.0f, 2.5f);
    timeline->AddActivation("Banner", 1.0f, 3.0f);
    timeline->AddSignal(2.0f, "fourth");
    timeline->AddSignal(0.0f, "first");
    timeline->AddSignal(1.0f, "second");
    timeline->AddSignal(1.0f, "third");
    return timeline;
}

class DirectorTest : public ::testing::Test {
protected:
    // Both objects start in the state opposite to what a clip would first give them: the first
    // frame has to switch boss off, and banner has to be switched on later.
    void SetUp() override {
        boss = &world.CreateGameObject("boss");
        banner = &world.CreateGameObject("banner");
        banner->SetActive(false);
    }

    // The director's object starts off so that switching it on plays the sequence.
    Director& MakeDirector() {
        GameObject& object = world.CreateGameObject("director");
        object.SetActive(false);
        Director& director = object.AddComponent<Director>(Ending());
        director.SetBinding("Boss", boss);
        director.SetBinding("Banner", banner);
        for (const char* name : {"first", "second", "third", "fourth"}) {
            // The name is captured by value, since the loop variable is gone by the time a signal
            // fires. It points at a string literal, which stays valid.
            director.BindSignal(name, [this, name] { signals.push_back(name); });
        }
        director.stopped = [this] { ++stops; };
        return director;
    }
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }

    World world;
    GameObject* boss = nullptr;
    GameObject* banner = nullptr;
    std::vector<std::string> signals;
    int stops = 0;
};

TEST_F(DirectorTest, ActivationTracksSwitchTheirObjectsInsideTheirClips) {
    Director& director = MakeDirector();
    director.gameObject().SetActive(true);  // plays on being switched on
    EXPECT_EQ(director.state(), PlayState::Playing);

    struct Expect {
        float time;
        bool boss;
        bool banner;
    };
    const std::vector<Expect> table = {
        {0.25f, false, false}, {0.5f, true, false}, {0.75f, true, false}, {1.0f, true, true},
        {1.5f, false, true},   {2.0f, true, true},  {2.5f, false, true},  {3.0f, false, true},
    };
    float at = 0.0f;
    for (const Expect& expect : table) {
        // Runs frames until the row's time is reached, because the table skips some quarters, such
        // as 1.25.
        while (at < expect.time) {
            Frames(1);
            at += 0.25f;
        }
        SCOPED_TRACE(expect.time);
        EXPECT_FLOAT_EQ(director.time(), expect.time);
        EXPECT_EQ(boss->activeSelf(), expect.boss);
        EXPECT_EQ(banner->activeSelf(), expect.banner);
    }
}

TEST_F(DirectorTest, SignalsFireOnceInTimeOrder) {
    Director& director = MakeDirector();
    director.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(signals, (std::vector<std::string>{"first"}));
    // These frames run well past the 3 s end, so a signal that fired again while the last frame is
    // held would show up.
    Frames(20);
    EXPECT_EQ(signals, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST_F(DirectorTest, HoldKeepsTheLastFrameWithoutFightingTheGame) {
    Director& director = MakeDirector();
    director.gameObject().SetActive(true);
    // Five seconds of frames on a 3 s timeline: time stays at the end, the director still counts
    // as playing and stopped is not called.
    Frames(20);
    EXPECT_EQ(director.state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(director.time(), 3.0f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(stops, 0);

    banner->SetActive(false);  // the game may switch a held object off
    Frames(5);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(DirectorTest, WrapNoneStopsAtTheEndAndLeavesTheLastActivation) {
    Director& director = MakeDirector();
    director.wrapMode = DirectorWrapMode::None;
    director.gameObject().SetActive(true);
    // Twelve frames of 0.25 s reach the end exactly. Stopping rewinds the time to 0 but does not
    // restore the objects.
    Frames(12);
    EXPECT_EQ(director.state(), PlayState::Stopped);
    EXPECT_EQ(director.time(), 0.0f);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FALSE(boss->activeSelf());
    // A stopped director must not run on or start over, so the count of signals stays at four.
    Frames(12);
    EXPECT_EQ(signals.size(), 4u);
}

TEST_F(DirectorTest, RealTimeDirectorPlaysWhileTheClockIsStopped) {
    Director& scaled = MakeDirector();
    Director& real = MakeDirector();
    real.timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    Time::SetTimeScale(0.0f);
    scaled.gameObject().SetActive(true);
    real.gameObject().SetActive(true);
    Frames(4);
    EXPECT_EQ(scaled.time(), 0.0f);
    EXPECT_FLOAT_EQ(real.time(), 1.0f);
    // "first" appears twice because a signal at time 0 fires even for the director whose clock
    // never moves. The real-time one goes on to 1.0 and fires the two signals there as well.
    EXPECT_EQ(signals, (std::vector<std::string>{"first", "first", "second", "third"}));
}

TEST_F(DirectorTest, PauseHoldsTimeAndSwitchingOffStops) {
    Director& director = MakeDirector();
    director.gameObject().SetActive(true);
    Frames(2);
    director.Pause();
    Frames(4);
    EXPECT_EQ(director.state(), PlayState::Paused);
    EXPECT_FLOAT_EQ(director.time(), 0.5f);
    // Play after a pause goes on from 0.5 instead of starting again.
    director.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(director.time(), 0.75f);

    director.gameObject().SetActive(false);
    EXPECT_EQ(director.state(), PlayState::Stopped);
    // Switching the object off in the middle counts as a stop and calls the callback once; the
    // earlier pause did not.
    EXPECT_EQ(stops, 1);
    director.Play();  // refused while switched off
    EXPECT_EQ(director.state(), PlayState::Stopped);

    signals.clear();
    director.gameObject().SetActive(true);  // plays again from the start
    Frames(1);
    EXPECT_EQ(signals, (std::vector<std::string>{"first"}));
}

TEST_F(DirectorTest, SignalThatSwitchesTheDirectorOffEndsThePlayback) {
    Director& director = MakeDirector();
    // Binding a name again replaces the logging handler, so "second" does not appear in the list
    // below.
    director.BindSignal("second", [object = Ref<GameObject>(director.gameObject())] {
        if (object) object->SetActive(false);
    });
    director.gameObject().SetActive(true);
    Frames(20);
    EXPECT_EQ(signals, (std::vector<std::string>{"first"}));  // "third" shares the time but comes after
    EXPECT_EQ(director.state(), PlayState::Stopped);
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, SignalThatDestroysTheDirectorIsSafe) {
    Director& director = MakeDirector();
    // The ref turns empty once the object is destroyed. After that the plain director reference is
    // dangling, so the rest of the test goes through the ref.
    Ref<GameObject> object(director.gameObject());
    director.BindSignal("first", [object] {
        if (object) object->world().Destroy(*object);
    });
    director.stopped = nullptr;
    object->SetActive(true);
    Frames(20);
    EXPECT_FALSE(object);
    EXPECT_TRUE(signals.empty());
}

TEST_F(DirectorTest, BindingsFollowAClone) {
    GameObject& root = world.CreateGameObject("sequence");
    root.SetActive(false);
    GameObject& part = world.CreateGameObject("part", &root.transform());
    Director& director = root.AddComponent<Director>(Ending());
    director.SetBinding("Boss", &part);
    // A name that no track of the timeline has is refused with false.
    EXPECT_FALSE(director.SetBinding("Missing", &part));

    GameObject& copy = world.Instantiate(root);
    Director& cloned = *copy.GetComponent<Director>();
    // The binding pointed inside the original's tree, so the clone's must point at its own child,
    // not at the original part.
    EXPECT_EQ(cloned.GetBinding("Boss"), copy.ChildObject(0));
    EXPECT_EQ(cloned.state(), PlayState::Stopped);
}

}  // namespace
