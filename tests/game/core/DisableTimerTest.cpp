#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/core/DisableTimer.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A half-second timer on a shown object, with the clock stopped: the timer runs on real time.
class TimedObject : public ::testing::Test {
protected:
    void SetUp() override {
        object = &world.CreateGameObject("Puff");
        object->SetActive(false);
        object->AddComponent<DisableTimer>().timer = 0.5f;
        engine::Time::SetTimeScale(0.0f);
        object->SetActive(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }

    engine::World world;
    engine::GameObject* object = nullptr;
};

TEST_F(TimedObject, SwitchesItselfOffAfterItsRealTime) {
    Frames(29);
    EXPECT_TRUE(object->activeSelf());
    Frames(1);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(TimedObject, HiddenEarlyAndShownAgainStartsAFreshTimer) {
    Frames(10);
    object->SetActive(false);
    Frames(10);
    object->SetActive(true);
    Frames(29);  // the first timer would have run out long ago
    EXPECT_TRUE(object->activeSelf());
    Frames(1);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(TimedObject, CopyOfAShownObjectKeepsItsOwnTimer) {
    Frames(15);
    engine::GameObject& copy = world.Instantiate(*object);
    Frames(15);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(copy.activeSelf());
    Frames(15);
    EXPECT_FALSE(copy.activeSelf());

    // Switching the copy on again does not disturb the original's next showing.
    object->SetActive(true);
    copy.SetActive(true);
    copy.SetActive(false);
    Frames(29);
    EXPECT_TRUE(object->activeSelf());
    Frames(1);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
