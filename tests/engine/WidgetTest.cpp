/*
 * Drives the UI widgets through a real World, setting a value or injecting pointer input and then
 * reading back what the widget shows. The Image, InputField and Listeners tests build what they
 * need themselves. The ScrollView tests share a fixture that places wide content inside a narrower
 * view and steps time by fixed frames. Listeners are tested for what happens when the list is
 * changed by one of its own callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    struct Case {
        float set;
        float read;
    };
    // NaN has to read back as 0. It fails every comparison, so a clamp made only of less-than and
    // greater-than tests could let it through.
    const Case cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.3f, 0.0f}, {NAN, 0.0f}, {kInfinity, 1.0f}};
    World world;
    Image& image = world.CreateGameObject("bar").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read) << c.set;
    }
}

TEST(TextTest, InputFieldShowsItsTextAndReportsTheEndOfAnEdit) {
    World world;
    GameObject& box = world.CreateGameObject("code");
    InputField& field = box.AddComponent<InputField>();
    field.textComponent = world.CreateGameObject("shown", &box.transform()).AddComponent<Text>();
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });

    field.SetText("golem");
    EXPECT_EQ(field.textComponent->text(), "golem");
    field.EndEdit();
    box.SetActive(false);
    field.EndEdit();  // a hidden field ends no edit
    // A single entry shows two things: SetText reported nothing by itself, and the second EndEdit
    // added nothing.
    EXPECT_EQ(ended, std::vector<std::string>{"golem"});
}

TEST(ListenersTest, ListenersChangedDuringACallTakeEffectAfterIt) {
    Listeners<int> listeners;
    std::vector<std::string> calls;
    listeners.AddListener([&](int value) {
        calls.push_back("first " + std::to_string(value));
        // This grows the list while Invoke is walking it. The new listener must miss the value 1,
        // yet count as the third once the call is over.
        listeners.AddListener([&](int later) { calls.push_back("added " + std::to_string(later)); });
    });
    listeners.AddListener([&](int value) { calls.push_back("second " + std::to_string(value)); });

    listeners.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    EXPECT_EQ(listeners.listenerCount(), 3);

    calls.clear();
    // The copy must own its list, so that emptying the original leaves its count at 3. Its first
    // callback still refers to the original object.
    Listeners<int> copy(listeners);
    listeners.RemoveAllListeners();
    listeners.Invoke(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(copy.listenerCount(), 3);
}

TEST(ListenersTest, RemovingAllDuringACallStopsTheRest) {
    Listeners<> listeners;
    int later = 0;
    listeners.AddListener([&listeners] { listeners.RemoveAllListeners(); });
    listeners.AddListener([&later] { ++later; });
    listeners.Invoke();
    // The second call finds an empty list, so later stays 0 only if the first call also skipped
    // the listener removed under it.
    listeners.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(listeners.listenerCount(), 0);
}

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Canvas>();
        GameObject& view = world.CreateGameObject("view", &canvas.transform());
        view.transform().SetLocalPosition({640, 360, 0});
        view.AddComponent<RectShape>().size = {400, 200};
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollView>();
        GameObject& cards = world.CreateGameObject("cards", &view.transform());
        cards.AddComponent<RectShape>().size = {1200, 200};
        scroll->content = cards.GetComponent<RectShape>();
        scroll->vertical = false;
    }
    void Frame() { world.Frame(0.1f); }

    World world;
    // Members are initialised in the order of declaration, so world has to stay above input.
    Input& input = world.System<Input>();
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, ContentGlidesAfterTheReleaseInRealTimeAndSlowsDown) {
    scroll->movementType = ScrollMovement::Unrestricted;
    world.clock().timeScale = 0.0f;  // a panel has stopped the game
    input.InjectPointerDown(0, {640, 360});
    Frame();
    // Each move goes 40 to the left, and this one also drifts by 10 in y, which must not show
    // because vertical is off.
    input.InjectPointerMove(0, {600, 370});
    Frame();
    input.InjectPointerMove(0, {560, 370});
    Frame();
    input.InjectPointerUp(0, {560, 370});
    Frame();
    EXPECT_LT(scroll->velocity.x, 0.0f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);

    const float released = scroll->contentPosition().x;
    const float speed = scroll->velocity.x;
    Frame();
    EXPECT_LT(scroll->contentPosition().x, released) << "keeps moving";
    // The velocity is negative here, so slowing down means a greater value, nearer to zero.
    EXPECT_GT(scroll->velocity.x, speed) << "and slows down";
    EXPECT_EQ(scroll->contentPosition().y, 0.0f);
    // The glide has to end at exactly zero. The cap of 200 frames, 20 seconds, makes a glide that
    // never ends fail instead of hang.
    for (int i = 0; i < 200 && scroll->velocity.x != 0.0f; ++i)
        Frame();
    EXPECT_EQ(scroll->velocity.x, 0.0f);
}

TEST_F(ScrollViewTest, ClampedContentKeepsCoveringTheView) {
    struct Case {
        float moveTo;
        float expected;
    };
    // 1200 wide content in a 400 wide view: its centre may go from -400 to 400.
    const Case cases[] = {{100.0f, 100.0f}, {900.0f, 400.0f}, {-2000.0f, -400.0f}};
    for (const Case& c : cases) {
        // The 50 asked for in y must read back as 0. In x the spare width is 1200 - 400 = 800,
        // half on each side, so 900 is cut to 400.
        scroll->SetContentPosition({c.moveTo, 50.0f});
        EXPECT_EQ(scroll->contentPosition(), Vector2(c.expected, 0.0f)) << c.moveTo;
    }
}

}  // namespace
