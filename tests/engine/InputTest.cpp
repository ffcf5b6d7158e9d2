/*
 * Injects pointer and key events into a World's Input and checks what it reports after each frame.
 * Injected events wait in a queue until the next World frame, which turns them into button states,
 * touches, positions and a list of changes. Press, release and back-key flags last one frame,
 * while a held button stays on as long as some pointer that counts for it is down.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void Frame() { world.Frame(1.0f / 60.0f); }
    World world;
    Input& input = world.System<Input>();
};

// The braced lists below fill these fields by position, so their order must stay: {true, true,
// false} is a press frame and {true, false, true} a tap within one frame.
struct ButtonState {
    bool down;
    bool held;
    bool up;
};

ButtonState Read(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

void ExpectState(const Input& input, ButtonState expected, const char* when) {
    const ButtonState state = Read(input);
    EXPECT_EQ(state.down, expected.down) << when;
    EXPECT_EQ(state.held, expected.held) << when;
    EXPECT_EQ(state.up, expected.up) << when;
}

TEST_F(InputTest, ButtonIsPressedHeldAndReleasedOneFrameEachForMouseAndTouch) {
    // All three pointers use the same Input, so a pass has to end with the button idle before the
    // next one starts.
    for (const int pointer : {Input::kMousePointerId, 0, 3}) {
        SCOPED_TRACE(pointer);
        input.InjectPointerDown(pointer, {10, 10});
        ExpectState(input, {false, false, false}, "queued, not yet applied");
        Frame();
        ExpectState(input, {true, true, false}, "press frame");
        Frame();
        ExpectState(input, {false, true, false}, "held frame");
        input.InjectPointerUp(pointer, {12, 10});
        Frame();
        ExpectState(input, {false, false, true}, "release frame");
        Frame();
        ExpectState(input, {false, false, false}, "after release");
    }
}

TEST_F(InputTest, TapWithinOneFrameReadsAsPressedAndReleased) {
    input.InjectPointerDown(0, {5, 5});
    input.InjectPointerUp(0, {5, 5});
    Frame();
    // Both edges show in the same frame, yet the button does not read as held, because the state
    // is that after all queued events.
    ExpectState(input, {true, false, true}, "tap frame");
    EXPECT_EQ(input.touchCount(), 1);
    // The ended touch stays listed for this one frame so that its end can be seen, and is gone in
    // the next.
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ButtonStaysHeldUntilTheLastPointerLetsGo) {
    input.InjectPointerDown(Input::kMousePointerId, {1, 1});
    input.InjectPointerDown(4, {2, 2});
    Frame();
    input.InjectPointerUp(Input::kMousePointerId, {1, 1});
    Frame();
    // Mouse and finger share one button. Letting go of the mouse gives no release while finger 4
    // is down, and pressing it again gives no second press.
    ExpectState(input, {false, true, false}, "finger still down");
    input.InjectPointerDown(Input::kMousePointerId, {1, 1});
    Frame();
    ExpectState(input, {false, true, false}, "a second pointer joining is no new press");
    input.InjectPointerUp(4, {2, 2});
    input.InjectPointerUp(Input::kMousePointerId, {1, 1});
    Frame();
    ExpectState(input, {false, false, true}, "both up");
}

TEST_F(InputTest, TouchesLeaveTheMouseAloneWhenTheyDoNotActAsIt) {
    // Without this link a touch still shows in the touch list but moves neither the mouse position
    // nor button 0.
    input.touchesActAsMouse = false;
    input.InjectPointerDown(0, {50, 60});
    Frame();
    ExpectState(input, {false, false, false}, "touch only");
    EXPECT_EQ(input.mousePosition(), Vector2(0, 0));
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, MousePositionFollowsTheLatestPointerButTheMousePointerOnlyTheMouse) {
    input.InjectPointerDown(2, {100, 200});
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector2(100, 200));
    // The mouse pointer has its own position, which stays empty until a mouse event arrives,
    // whatever the fingers do.
    EXPECT_FALSE(input.MousePointerPosition().has_value());

    input.InjectPointerMove(Input::kMousePointerId, {30, 40});  // a hover, no press
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector2(30, 40));
    ASSERT_TRUE(input.MousePointerPosition().has_value());
    EXPECT_EQ(*input.MousePointerPosition(), Vector2(30, 40));
    ExpectState(input, {false, true, false}, "the finger still holds");
}

TEST_F(InputTest, TouchesReportTheirPhaseAndMovementPerFrame) {
    input.InjectPointerDown(7, {10, 10});
    input.InjectPointerDown(2, {500, 500});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0)->fingerId, 7);  // in the order they began
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Began);
    // An index outside the list gives null, so callers can test the pointer instead of the count.
    EXPECT_EQ(input.GetTouch(2), nullptr);
    EXPECT_EQ(input.GetTouch(-1), nullptr);

    input.InjectPointerMove(7, {15, 10});
    input.InjectPointerMove(7, {20, 12});
    Frame();
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Moved);
    // The delta is the sum for the frame, not the last step: two moves from (10, 10) by way of
    // (15, 10) to (20, 12) give (10, 2).
    EXPECT_EQ(input.GetTouch(0)->deltaPosition, Vector2(10, 2));
    EXPECT_EQ(input.GetTouch(1)->phase, TouchPhase::Stationary);

    input.InjectPointerUp(7, {20, 12});
    input.InjectPointerMove(9, {1, 1});  // a finger that never went down
    Frame();
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // Once the ended touch is dropped the later ones move up, so finger 2 is now at index 0. Code
    // that follows a finger over frames needs its fingerId, not its index. The stray move of
    // finger 9 added no touch.
    EXPECT_EQ(input.GetTouch(0)->fingerId, 2);
}

TEST_F(InputTest, FramesChangesAreRealTransitionsOnly) {
    input.InjectPointerUp(0, {1, 1});  // never down: dropped
    input.InjectPointerDown(0, {1, 1});
    input.InjectPointerDown(0, {3, 1});                               // already down: a move
    input.InjectPointerMove(0, {3, 1});                               // no movement: nothing
    input.InjectPointerDown(Input::kMousePointerId, {kInfinity, 0});  // not a screen point: dropped
    Frame();
    const auto& changes = input.frameChanges();
    // Five events leave two changes. The second press of finger 0 becomes a move from (1, 1) to
    // (3, 1), so the move to that same point has nothing left to report.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].action, PointerAction::Down);
    EXPECT_EQ(changes[1].action, PointerAction::Move);
    EXPECT_EQ(changes[1].delta, Vector2(2, 0));
    // The dropped infinite press must not leave a mouse position behind either.
    EXPECT_FALSE(input.MousePointerPosition().has_value());
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    input.InjectBackKey();
    EXPECT_FALSE(input.BackPressed());
    Frame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    Frame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
}

// What a component reads in Update is the state of the frame it runs in.
class PressCounter : public Behaviour<PressCounter> {
public:
    int presses = 0;
    int backs = 0;
    void Update() override {
        Input& input = gameObject().world().System<Input>();
        if (input.GetMouseButtonDown(0)) ++presses;
        if (input.BackPressed()) ++backs;
    }
};

TEST_F(InputTest, UpdateSeesEachPressOnce) {
    auto& counter = world.CreateGameObject("counter").AddComponent<PressCounter>();
    Frame();
    input.InjectPointerDown(0, {1, 1});
    input.InjectBackKey();
    // The finger stays down through both frames, so the second Update finds the button held but
    // must not count another press.
    Frame();
    Frame();
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.backs, 1);
}

}  // namespace
