/*
 * Drives the on-screen stick through injected pointer events: a press and a move go to the input
 * system, one world frame delivers them, and the tests read back the input vector, the handle
 * position and the highlights. The fixture builds the canvas, stick, background and handle and
 * runs one frame, so its tests start from a stick that has already set itself up. Building again
 * replaces the whole world, which gives a case a fresh stick or another canvas scale. The last two
 * tests make their own worlds, because they need a stick without a canvas or two sticks at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "alloc/AllocationCounter.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/player/Joystick.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using engine::Vector2;

constexpr Vector2 kStickCentre{200.0f, 150.0f};  // screen point of the background's pivot at scale 1
constexpr float kRadius = 100.0f;                // half the background's size

// A stick on a canvas: the root holds the component, the background image takes the presses and the
// handle sits inside it; four highlights.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { Build(1.0f); }

    // Can be called again in the middle of a test. Everything reached through the old `stick` dies
    // with the old world, so pointers taken before the call must not be used after it.
    void Build(float scaleFactor) {
        world.reset();  // the old stick must let go of the instance first
        world = std::make_unique<engine::World>();
        world->BeginLoad();
        engine::GameObject& canvasObject = world->CreateGameObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>().scaleFactor = scaleFactor;
        engine::GameObject& root = world->CreateGameObject("Joystick", &canvasObject.transform());
        root.transform().SetLocalPosition({kStickCentre.x, kStickCentre.y, 0.0f});
        root.AddComponent<engine::RectShape>().size = {2.0f * kRadius, 2.0f * kRadius};
        stick = &root.AddComponent<Joystick>();

        engine::GameObject& background = world->CreateGameObject("Background", &root.transform());
        engine::RectShape& backgroundShape = background.AddComponent<engine::RectShape>();
        backgroundShape.size = {2.0f * kRadius, 2.0f * kRadius};
        backgroundShape.pivot = {0.0f, 0.0f};  // the first frame centres it
        background.AddComponent<engine::Image>();
        engine::GameObject& handle = world->CreateGameObject("Handle", &background.transform());
        engine::RectShape& handleShape = handle.AddComponent<engine::RectShape>();
        handleShape.size = {60.0f, 60.0f};
        // Starts off centre, as the background's pivot does, so the first test can tell that the
        // first frame really moved both.
        handle.transform().SetLocalPosition({30.0f, 30.0f, 0.0f});
        stick->background = backgroundShape;
        stick->handle = handleShape;
        // The tests reach these by Joystick::kGlow... index and never by object name, so there
        // must be an entry for each index.
        for (const char* name : {"GlowUp", "GlowLeft", "GlowRight", "GlowDown"}) {
            engine::GameObject& glow = world->CreateGameObject(name, &root.transform());
            // They start dark, so LitGlows counts only what the stick itself has switched on.
            glow.SetActive(false);
            stick->positionGlow.emplace_back(glow);
        }
        world->EndLoad();
        Frame();
    }

    void Frame() { world->Frame(testsupport::kFrameSeconds); }
    engine::Input& input() { return world->System<engine::Input>(); }
    // A touch pressed on the stick's centre and dragged to `offset` from it, in screen pixels.
    void DragTo(Vector2 offset, float scale = 1.0f) {
        // `scale` must be the factor given to Build, because the centre moves with it: at 2 the
        // press lands on (400, 300). The offset stays in raw pixels and is not scaled.
        input().InjectPointerDown(0, kStickCentre * scale);
        input().InjectPointerMove(0, kStickCentre * scale + offset);
        Frame();
    }
    void Release() {
        // Uses the centre at scale 1. The place of the release does not matter to the stick, which
        // a test below checks with a far point.
        input().InjectPointerUp(0, kStickCentre);
        Frame();
    }
    int LitGlows() const {
        int lit = 0;
        for (const auto& glow : stick->positionGlow)
            lit += glow->activeSelf() ? 1 : 0;
        return lit;
    }
    Vector2 HandlePosition() const { return stick->handle->anchoredPosition(); }

    std::unique_ptr<engine::World> world;
    // Owned by `world`; it dangles as soon as the world is reset, until Build sets it again.
    Joystick* stick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickTest, FirstFrameCentresThePivotsAndTheHandleAndFindsTheCanvas) {
    EXPECT_EQ(Joystick::instance, stick);
    EXPECT_EQ(stick->background->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(stick->handle->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(HandlePosition(), Vector2(0.0f));
    // The fixture assigns neither `canvas` nor `baseRect`, so both must have been found by the
    // stick.
    EXPECT_TRUE(stick->canvas);
    EXPECT_EQ(stick->baseRect.get(), stick->GetComponent<engine::RectShape>());
}

struct MappingCase {
    const char* name;
    float deadZone;
    Joystick::AxisOptions axes;
    float handleRange;
    Vector2 offset;  // from the centre, screen pixels
    Vector2 expected;
};

TEST_F(JoystickTest, MapsThePointerToTheInputWithDeadZoneAxisOptionsAndClamp) {
    using Axes = Joystick::AxisOptions;
    // Offsets are divided by the radius of 100. (300, 400) becomes (3, 4), of length 5, and is cut
    // to (0.6, 0.8). With a dead zone of 0.3 and only the horizontal axis, (20, 90) leaves 0.2 and
    // gives zero, although the whole vector is far longer. For (50, -250) on the vertical axis the
    // result is exactly -1; clamping before dropping x would give about -0.98.
    const MappingCase cases[] = {
        {"inside the rim, fraction of the radius", 0.0f, Axes::Both, 1.0f, {50.0f, -25.0f}, {0.5f, -0.25f}},
        {"on the rim", 0.0f, Axes::Both, 1.0f, {0.0f, 100.0f}, {0.0f, 1.0f}},
        {"beyond the rim is scaled down to length 1", 0.0f, Axes::Both, 1.0f, {300.0f, 400.0f}, {0.6f, 0.8f}},
        {"at the dead zone is zero", 0.2f, Axes::Both, 1.0f, {20.0f, 0.0f}, {0.0f, 0.0f}},
        {"past the dead zone keeps its value", 0.2f, Axes::Both, 1.0f, {0.0f, -21.0f}, {0.0f, -0.21f}},
        {"horizontal only drops y", 0.0f, Axes::Horizontal, 1.0f, {-40.0f, 90.0f}, {-0.4f, 0.0f}},
        {"vertical only drops x", 0.0f, Axes::Vertical, 1.0f, {-40.0f, 90.0f}, {0.0f, 0.9f}},
        {"the dead zone tests what the axis option left", 0.3f, Axes::Horizontal, 1.0f, {20.0f, 90.0f}, {0.0f, 0.0f}},
        {"clamp after the axis option", 0.0f, Axes::Vertical, 1.0f, {50.0f, -250.0f}, {0.0f, -1.0f}},
        {"a shorter handle range changes only the handle", 0.0f, Axes::Both, 0.5f, {60.0f, 0.0f}, {0.6f, 0.0f}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // DragTo leaves pointer 0 pressed, so each case gets a new world instead of inheriting
        // that press and the previous settings.
        Build(1.0f);
        stick->deadZone = c.deadZone;
        stick->axisOptions = c.axes;
        stick->handleRange = c.handleRange;
        DragTo(c.offset);
        ExpectNear(stick->input, c.expected);
        // The handle follows the finished input, not the pointer: 0.6 with a range of 0.5 puts it
        // at 0.6 * 100 * 0.5 = 30 units.
        ExpectNear(HandlePosition(), c.expected * kRadius * c.handleRange);
    }
}

TEST_F(JoystickTest, CanvasScaleFactorWidensTheScreenRadius) {
    Build(2.0f);
    // At scale 2 the stick's centre is at twice the reference point and its screen radius is 200 pixels.
    DragTo({100.0f, 0.0f}, 2.0f);
    // 100 pixels over a screen radius of 100 * 2 give 0.5. The handle is placed in canvas units,
    // so it sits at 50, not at 100.
    ExpectNear(stick->input, {0.5f, 0.0f});
    ExpectNear(HandlePosition(), {50.0f, 0.0f});
}

TEST_F(JoystickTest, APressAloneSetsTheInput) {
    // No move event follows, so the value can only come from the press itself.
    input().InjectPointerDown(0, kStickCentre + Vector2(-50.0f, 0.0f));
    Frame();
    ExpectNear(stick->input, {-0.5f, 0.0f});
    EXPECT_TRUE(stick->positionGlow[Joystick::kGlowLeft]->activeSelf());
}

struct SectorCase {
    float degrees;  // clockwise from straight up
    int glow;
};

TEST_F(JoystickTest, LightsOneHighlightBySectorWithTheFirstBandWinningWhereTheyOverlap) {
    // The angles lie half a degree to either side of 45, 135, 225 and 315, so the result does not
    // hang on float rounding at the exact border.
    const SectorCase cases[] = {
        {0.0f, Joystick::kGlowUp},     {44.5f, Joystick::kGlowUp},     {45.5f, Joystick::kGlowRight},
        {90.0f, Joystick::kGlowRight}, {134.5f, Joystick::kGlowRight}, {135.5f, Joystick::kGlowDown},
        {180.0f, Joystick::kGlowDown}, {224.5f, Joystick::kGlowDown},  {225.5f, Joystick::kGlowLeft},
        {270.0f, Joystick::kGlowLeft}, {314.5f, Joystick::kGlowLeft},  {315.5f, Joystick::kGlowUp},
        {359.5f, Joystick::kGlowUp},
    };
    for (const SectorCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float radians = c.degrees * engine::kDeg2Rad;
        // Sine goes to x and cosine to y because the angle runs clockwise from up: 90 degrees
        // gives (1, 0), which is right.
        const Vector2 direction(std::sin(radians), std::cos(radians));
        EXPECT_EQ(Joystick::GlowIndexFor(direction), c.glow);

        DragTo(direction * 80.0f);
        // A count of one also shows that the highlight of the previous angle has gone out.
        EXPECT_EQ(LitGlows(), 1);
        EXPECT_TRUE(stick->positionGlow[static_cast<std::size_t>(c.glow)]->activeSelf());
        // Lifts pointer 0 before the next round presses it again.
        Release();
    }
}

TEST_F(JoystickTest, ReleaseResetsInputHandleAndHighlightsWhereverThePointerIs) {
    DragTo({70.0f, 70.0f});
    // Without a non-zero input first, the checks for zero below would pass even if the release did
    // nothing.
    ASSERT_NE(stick->input, Vector2(0.0f));
    input().InjectPointerUp(0, {900.0f, 600.0f});  // far outside the stick
    Frame();
    EXPECT_EQ(stick->input, Vector2(0.0f));
    EXPECT_EQ(HandlePosition(), Vector2(0.0f));
    EXPECT_EQ(LitGlows(), 0);
}

TEST_F(JoystickTest, DragKeepsFollowingThePointerOutsideTheStick) {
    DragTo({10.0f, 0.0f});
    // The pointer is now 700 pixels from the centre, seven times the radius, and the input is held
    // at length 1.
    input().InjectPointerMove(0, {900.0f, kStickCentre.y});
    Frame();
    ExpectNear(stick->input, {1.0f, 0.0f});
}

TEST_F(JoystickTest, RangeAndDeadZoneAreStoredAsAbsoluteValuesOnTheFirstFrame) {
    // The fixture's stick has already had its first frame, so a new one is needed whose values can
    // be set before that frame. `stick` dangles from here on; only `fresh` may be used.
    world.reset();
    world = std::make_unique<engine::World>();
    engine::GameObject& canvasObject = world->CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    Joystick& fresh = world->CreateGameObject("Joystick", &canvasObject.transform()).AddComponent<Joystick>();
    fresh.handleRange = -0.5f;
    fresh.deadZone = -0.1f;
    Frame();
    EXPECT_FLOAT_EQ(fresh.handleRange, 0.5f);
    EXPECT_FLOAT_EQ(fresh.deadZone, 0.1f);
}

TEST_F(JoystickTest, SnappedReadersGiveWholeAxesAndTheFieldStaysRaw) {
    DragTo({30.0f, -60.0f});
    // Read before snapping is switched on, so the reader still returns the raw 0.3.
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-4f);
    stick->snapX = true;
    stick->snapY = true;
    // Snapping keeps only the sign here: 0.3 becomes 1 and -0.6 becomes -1.
    EXPECT_EQ(stick->Direction(), Vector2(1.0f, -1.0f));
    ExpectNear(stick->input, {0.3f, -0.6f});
}

TEST_F(JoystickTest, DraggingAroundAllocatesNothingOnceWarm) {
    DragTo({80.0f, 0.0f});
    // Steps of 0.8 radians carry the pointer once through all four sectors, so every highlight has
    // been lit before counting starts.
    for (int i = 0; i < 8; ++i) {
        input().InjectPointerMove(0, kStickCentre + Vector2(80.0f * std::sin(0.8f * i), 80.0f * std::cos(0.8f * i)));
        Frame();
    }
    // Counts from its construction, so it must come after the warm-up. The release below falls
    // inside the counted span although the warm-up had none.
    const AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        const float angle = 0.3f * static_cast<float>(i);
        input().InjectPointerMove(0, kStickCentre + Vector2(90.0f * std::sin(angle), 90.0f * std::cos(angle)));
        Frame();
    }
    Release();
    EXPECT_EQ(allocations.count(), 0);
}

TEST(JoystickPlacement, WithoutACanvasItSaysSoAndDoesNothing) {
    engine::World world;
    Joystick& stick = world.CreateGameObject("Joystick").AddComponent<Joystick>();
    // Capturing has to start before the frame, since the message is written while the frame runs.
    testing::internal::CaptureStderr();
    world.Frame(testsupport::kFrameSeconds);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("The Joystick is not placed inside a canvas"),
              std::string::npos);
    // Calls the handler directly, so the result does not depend on whether the input system would
    // deliver a drag here.
    stick.OnDrag(engine::PointerEventData{0, {50.0f, 50.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(stick.input, Vector2(0.0f));
}

TEST(JoystickInstance, ASecondStickDestroysItsOwnObject) {
    engine::World world;
    world.BeginLoad();
    engine::Transform& canvas = world.CreateGameObject("Canvas").AddComponent<engine::Canvas>().transform();
    Joystick& first = world.CreateGameObject("First", &canvas).AddComponent<Joystick>();
    world.CreateGameObject("Second", &canvas).AddComponent<Joystick>();
    world.EndLoad();
    world.Frame(testsupport::kFrameSeconds);
    EXPECT_EQ(Joystick::instance, &first);
    // The whole second object is gone within the first frame, not just its component, while the
    // first stick keeps the instance.
    EXPECT_EQ(world.Find("Second"), nullptr);
}

}  // namespace
