/*
 * Exercises the pooled damage texts: where one appears, how it shrinks and rises, and when a pool
 * member is reused or copied. A test asks the pooler for a text at a world point above the player,
 * takes the last member of the pool's queue and inspects it at once or after stepping frames.
 * Sixty frames make a second, so a frame count stands for an age. Changing the engine's time scale
 * separates movement on real time from the extra shrink of critical texts, which needs game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

class FloatingTexts : public testsupport::StoredGameTest {
protected:
    // The base setup comes first because the pooler and the player are read from their instances
    // afterwards. A missing camera fails the fatal assertion, and the test body is then not run.
    // The head point is fixed here and does not follow the player later.
    void SetUp() override {
        StoredGameTest::SetUp();
        pooler = ObjectPooler::instance;
        camera = Player::instance->mainCam.get();
        ASSERT_NE(camera, nullptr);
        head = Player::instance->transform().position() + engine::Vector3{0.0f, 2.0f, 0.0f};
    }

    // A copy made because no text is free joins the back of the queue, so the last member is the
    // latest copy. With one member it is that member, new or reused. The pool must already hold
    // one.
    engine::GameObject* Newest() const {
        const ObjectPooler::Queue& queue = pooler->poolDictionary.find("DamageText")->second;
        return queue.Member(queue.size() - 1);
    }
    static const std::string& Words(const engine::GameObject& text) {
        return text.GetComponent<engine::Text>()->text();
    }
    static float Scale(const engine::GameObject& text) { return text.transform().localScale().x; }

    ObjectPooler* pooler = nullptr;
    const engine::Camera* camera = nullptr;
    engine::Vector3 head{0.0f};
};

TEST_F(FloatingTexts, TextRisesAndShrinksOnRealTimeAtTheScreenPoint) {
    engine::Time::SetTimeScale(0.0f);
    const engine::Vector3 screen = camera->WorldToScreenPoint(head);

    pooler->DamageText("DamageText", head, "120", kRed);

    engine::GameObject* text = Newest();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ParentObject(), &pooler->textCanvas->gameObject());
    EXPECT_EQ(text->transform().position(), screen);
    EXPECT_EQ(Words(*text), "120");
    EXPECT_EQ(text->GetComponent<engine::Text>()->color, kRed);
    EXPECT_EQ(Scale(*text), 4.0f);

    Frames(15);  // 0.25 s
    // The shrink from 4 to 1 ends before the rise does: at frame 15 the scale has settled while y
    // is still short of its 40 units, which it reaches at frame 24.
    EXPECT_EQ(Scale(*text), 1.0f);
    EXPECT_LT(text->transform().position().y, screen.y + 40.0f);
    Frames(9);  // 0.4 s
    EXPECT_FLOAT_EQ(text->transform().position().y, screen.y + 40.0f);
    EXPECT_FLOAT_EQ(text->transform().position().x, screen.x);
    Frames(30);  // the template's own timer ends it
    EXPECT_FALSE(text->activeSelf());
}

TEST_F(FloatingTexts, TextAskedForWhileAllAreShowingIsACopyWithTheNewWords) {
    pooler->DamageText("DamageText", head, "120", kRed);
    engine::GameObject* first = Newest();
    // Three frames carry the first text off its starting place, so a copy that inherited that
    // place would miss its own screen point below.
    Frames(3);
    const engine::Vector3 firstPlace = first->transform().position();
    const engine::Vector3 there = head + engine::Vector3{1.0f, 0.0f, 0.0f};

    pooler->DamageText("DamageText", there, "Critical!!\n300", kYellow);

    engine::GameObject* second = Newest();
    ASSERT_NE(second, first);
    EXPECT_EQ(pooler->MemberCount("DamageText"), 2);
    EXPECT_EQ(second->ParentObject(), &pooler->textCanvas->gameObject());
    EXPECT_EQ(second->transform().position(), camera->WorldToScreenPoint(there));
    EXPECT_EQ(Words(*second), "Critical!!\n300");
    EXPECT_EQ(second->GetComponent<engine::Text>()->color, kYellow);
    EXPECT_EQ(Words(*first), "120");
    EXPECT_EQ(first->transform().position(), firstPlace);
}

TEST_F(FloatingTexts, FreeTextIsReusedAndRisesAgainFromItsNewPoint) {
    pooler->DamageText("DamageText", head, "120", kRed);
    engine::GameObject* text = Newest();
    Frames(3);
    text->SetActive(false);  // cut short while its rise still runs
    const engine::Vector3 there = head + engine::Vector3{-1.0f, 0.0f, 0.0f};
    const engine::Vector3 screen = camera->WorldToScreenPoint(there);

    pooler->DamageText("DamageText", there, "7", kYellow);

    // Switching the member off made it free, so the request takes it back and the pool does not
    // grow.
    EXPECT_EQ(pooler->MemberCount("DamageText"), 1);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(text->transform().position(), screen);
    EXPECT_EQ(Words(*text), "7");
    EXPECT_EQ(Scale(*text), 4.0f);
    // The full 0.4 s counts from the second request. Anything left of the interrupted rise would
    // put the end somewhere other than 40 above the new point.
    Frames(24);
    EXPECT_FLOAT_EQ(text->transform().position().y, screen.y + 40.0f);
}

// A critical text beside a plain one shown in the same frame: its extra shrink runs on game time.
struct ClockCase {
    // Time scale set before either text is asked for.
    float clock;
    bool criticalShrinksSooner;
};

class CriticalTexts : public FloatingTexts, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CriticalTexts, ExtraShrinkWaitsForTheClock) {
    engine::Time::SetTimeScale(GetParam().clock);
    // The plain text has to come first: a critical text that is the pool's first member gets no
    // extra shrink, as the last test shows.
    pooler->DamageText("DamageText", head, "120", kRed);
    engine::GameObject* plain = Newest();
    pooler->CriticalDamageText("DamageText", head, "Critical!!\n240", kRed);
    engine::GameObject* critical = Newest();
    ASSERT_NE(plain, critical);

    Frames(4);
    if (GetParam().criticalShrinksSooner) {
        EXPECT_LT(Scale(*critical), Scale(*plain) - 0.1f);
    } else {
        // Both texts started in the same frame and share the real-time shrink, so with game time
        // stopped their scales match exactly.
        EXPECT_EQ(Scale(*critical), Scale(*plain));
    }
    Frames(11);  // 0.25 s: both at normal size either way
    EXPECT_EQ(Scale(*plain), 1.0f);
    EXPECT_EQ(Scale(*critical), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clock, CriticalTexts, ::testing::Values(ClockCase{0.0f, false}, ClockCase{1.0f, true}));

TEST_F(FloatingTexts, FirstCriticalTextHasNoExtraShrink) {
    engine::Time::SetTimeScale(1.0f);
    pooler->CriticalDamageText("DamageText", head, "Critical!!\n240", kRed);
    engine::GameObject* first = Newest();
    Frames(4);
    const float firstScale = Scale(*first);
    // By frame 64 the text has ended and is free again, so the next request reuses it and the
    // pointer stays valid for the comparison. Both samples are taken four frames after a request.
    Frames(60);
    pooler->DamageText("DamageText", head, "120", kRed);  // the same member, reused plainly
    Frames(4);
    EXPECT_EQ(Scale(*first), firstScale);
}

}  // namespace
