/*
 * Runs fill, fade, colour and text tweens on UI widgets inside a real World and checks the widget
 * after a set number of frames. The fixtures build one World with an image, and for text a label
 * as well; starting a tween queues the work and Frames then moves the clock. The tests cover exact
 * end values, game time against real time, and how a tween ends when its widget dies or its tweens
 * are killed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/GraphicTween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GraphicTweenTest : public ::testing::Test {
protected:
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }

    // The world must stay declared first: the references below are initialised from it, in order
    // of declaration.
    World world;
    GameObject& object = world.CreateGameObject("slot");
    Image& image = object.AddComponent<Image>();
};

// A cooldown dial is ready only at exactly 1, so every length must land there, not a hair short.
TEST_F(GraphicTweenTest, FillLandsExactlyOnItsEndForAnyLength) {
    const float lengths[] = {0.1f, 1.0f / 3.0f, 2.9f, 7.3f, 13.0f};
    for (const float length : lengths) {
        image.SetFillAmount(0.0f);
        GraphicTween::Fill(image, 1.0f, length).SetEase(Ease::Linear);
        // The cast cuts off a part frame, and the three extra frames make up for that and for
        // rounding. A length of 7.3 s gives about 438 frames, plus 3.
        Frames(static_cast<int>(length / kFrame) + 3);
        EXPECT_EQ(image.fillAmount(), 1.0f) << length;
    }
}

TEST_F(GraphicTweenTest, FillRunsOnTheGameClockUnlessMadeRealTime) {
    image.SetFillAmount(0.0f);
    Time::SetTimeScale(0.0f);
    GraphicTween::Fill(image, 1.0f, 1.0f);
    // Ninety frames are 1.5 s of real time, more than the tween's length, yet the game clock at
    // scale 0 has not moved.
    Frames(90);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    GraphicTween::Fill(image, 1.0f, 1.0f).SetRealTime();
    Frames(62);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(GraphicTweenTest, FadeMovesOnlyTheAlphaAndColorMovesEveryChannel) {
    image.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    GraphicTween::Fade(image, 0.25f, 0.5f);
    Frames(32);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(image.color.r, 0.2f);
    EXPECT_EQ(image.color.g, 0.4f);
    EXPECT_EQ(image.color.b, 0.6f);

    GraphicTween::Color(image, Color::gray, 0.5f);
    Frames(32);
    EXPECT_EQ(image.color.r, Color::gray.r);
    EXPECT_EQ(image.color.a, Color::gray.a);
}

TEST_F(GraphicTweenTest, AWidgetThatDiesEndsItsTweensAndADeadOneGetsNone) {
    const TweenHandle fill = GraphicTween::Fill(image, 0.0f, 1.0f);
    Frames(2);
    world.Destroy(object);
    Frames(2);
    // The handle may outlive the widget: it then reads as inactive.
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(GraphicTween::Fade(Ref<Graphic>(), 1.0f, 1.0f));
}

// A label reveals its new text from the first character; the rest is still the old text or scrambles
// through digits, and the tween ends exactly on the new text.
class TextTweenTest : public GraphicTweenTest {
protected:
    GameObject& labelObject = world.CreateGameObject("label");
    engine::Text& label = labelObject.AddComponent<engine::Text>();
};

TEST_F(TextTweenTest, RevealsOverItsLengthAndKeepsTheStartTextsTail) {
    label.SetText("100 / 100");
    GraphicTween::Text(label, "250 / 500", 1.0f).SetRealTime();
    Time::SetTimeScale(0.0f);  // real time goes on at clock 0
    Frames(30);
    // Half of nine characters is a little over four, so the first three are already new and the
    // last three still come from the old text.
    const std::string& half = label.text();
    ASSERT_EQ(half.size(), 9u);
    EXPECT_EQ(half.substr(0, 3), "250");
    EXPECT_EQ(half.substr(6), "100");
    Frames(32);
    EXPECT_EQ(label.text(), "250 / 500");
}

TEST_F(TextTweenTest, ScrambledDigitsFillTheUnrevealedPartAtTheEndTextsLength) {
    label.SetText("7");
    GraphicTween::Text(label, "123456", 1.0f, ScrambleMode::Numerals);
    // Twenty of sixty frames reveal a third of six characters, "12". The text already has the new
    // length, though it began as the single character "7".
    Frames(20);
    const std::string step = label.text();
    ASSERT_EQ(step.size(), 6u);
    EXPECT_EQ(step.substr(0, 2), "12");
    for (const char c : step)
        EXPECT_TRUE(c >= '0' && c <= '9') << step;
    Frames(45);
    EXPECT_EQ(label.text(), "123456");
}

TEST_F(TextTweenTest, GameTimeWaitsForTheClockAndZeroLengthOrLongTextsLandAtOnce) {
    Time::SetTimeScale(0.0f);
    label.SetText("old");
    GraphicTween::Text(label, "new", 0.25f);
    Frames(30);
    EXPECT_EQ(label.text(), "old");
    Time::SetTimeScale(1.0f);
    // Seventeen frames are about 0.28 s, just past the 0.25 s length; the 30 frames at scale 0
    // counted for nothing.
    Frames(17);
    EXPECT_EQ(label.text(), "new");

    GraphicTween::Text(label, "now", 0.0f);
    Frames(1);
    EXPECT_EQ(label.text(), "now");
    // One character over the limit starts no tween: the handle is false and the label gets the
    // whole text at once.
    const std::string longText(GraphicTween::kMaxTweenText + 1, 'x');
    EXPECT_FALSE(GraphicTween::Text(label, longText, 1.0f));
    EXPECT_EQ(label.text(), longText);
}

TEST_F(TextTweenTest, KillAllOnTheLabelStopsIt) {
    label.SetText("0");
    GraphicTween::Text(label, "999", 1.0f);
    Frames(2);
    Tween::KillAll(Ref<Object>(&label));
    // Killing leaves the text as it stood, without a jump to "999", so a copy taken here must
    // still match after the tween's full length has passed.
    const std::string stopped = label.text();
    Frames(70);
    EXPECT_EQ(label.text(), stopped);
}

}  // namespace
