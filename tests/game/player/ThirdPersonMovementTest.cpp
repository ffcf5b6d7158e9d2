/*
 * Tests how the walking mage, a horse and a bird turn stick input and camera yaw into motion,
 * facing and animator flags. The first fixture builds a small world with a stick, a mage and a
 * camera; a test adds bodies, calls Begin to run the first frame and make the mage fit to move,
 * then pushes the stick and steps frames before measuring. The bodies share that one stick, and
 * the mage's alive and stun flags hold back a horse too. The second fixture plays the default
 * scene through pointer events instead of writing the stick's input directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "alloc/AllocationCounter.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Input.hpp"
#include "game/player/Joystick.hpp"
#include "game/player/Player.hpp"
#include "game/player/ThirdPersonMovement.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// In units per second: a fixed step of 0.02 s covers 0.12 units, which is what the distance
// tolerances have to be read against.
constexpr float kSpeed = 6.0f;
constexpr float kGroundDepth = 3.0f;

std::shared_ptr<const engine::AnimatorController> MountController() {
    auto controller = std::make_shared<engine::AnimatorController>("Body");
    // Each controller declares all four flags, and "Run" and "run" are separate names, so a test
    // can also ask for a flag that a body must leave false.
    for (const char* name : {"Run", "run", "fly", "ride"})
        controller->AddBool(name);
    controller->AddState("Idle", 1.0f, true);
    return controller;
}

// A mage, a stick and a camera; each test adds the body it moves.
class ThirdPersonMovementTest : public ::testing::Test {
protected:
    ThirdPersonMovementTest() { Reset(); }

    // A fresh world; the old one lets go of the single instances first.
    void Reset() {
        // Assigning alone would construct the new World while the old one still stood. References
        // that AddBody returned earlier dangle from here on.
        worldHolder.reset();
        worldHolder = std::make_unique<engine::World>();
        engine::World& world = *worldHolder;
        world.BeginLoad();
        props = engine::LayerMask::AddLayer(ThirdPersonMovement::kPropsLayer);
        engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        stick = &world.CreateGameObject("Joystick", &canvas.transform()).AddComponent<Joystick>();
        engine::GameObject& mageObject = world.CreateGameObject("Mage");
        mage = &mageObject.AddComponent<Player>();
        mageAnimator = &mageObject.AddComponent<engine::Animator>(MountController());
        camera = &world.CreateGameObject("Camera").transform();
        world.EndLoad();
    }

    // A body with its controller and mover; the mage's own copy goes on the mage.
    ThirdPersonMovement& AddBody(const char* name, bool isRide, bool isFly, Vector3 at = Vector3(0.0f)) {
        engine::World& world = *worldHolder;
        // The walker gets no object of its own: it moves the mage, whose animator Reset has
        // already added. A horse or bird is a separate object and needs an animator there, because
        // the mover takes the one beside it in its first frame.
        engine::GameObject& body = isRide || isFly ? world.CreateGameObject(name) : mage->gameObject();
        body.transform().SetPosition(at);
        if (isRide || isFly) body.AddComponent<engine::Animator>(MountController());
        ThirdPersonMovement& mover = body.AddComponent<ThirdPersonMovement>();
        mover.controller = body.AddComponent<engine::CharacterController>();
        mover.cam = *camera;
        mover.speed = kSpeed;
        mover.groundCheck = world.CreateGameObject(std::string(name) + "GroundCheck").transform();
        mover.groundDepth = kGroundDepth;
        mover.isRide = isRide;
        mover.isFly = isFly;
        return mover;
    }

    // A box on "Props" whose top is at `top`, under the strip x in -1..1, z from `nearZ` to `nearZ` + 4.
    void AddProp(float top, float nearZ, int layer) {
        engine::World& world = *worldHolder;
        engine::GameObject& prop = world.CreateGameObject("Prop");
        prop.SetLayer(layer);
        // The box is 2 high and 4 deep around its centre. With `top` -0.5 and `nearZ` 0.5 the
        // centre is at y -1.5, z 2.5, so the box fills y -2.5 to -0.5 and z 0.5 to 4.5.
        prop.transform().SetPosition({0.0f, top - 1.0f, nearZ + 2.0f});
        prop.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 4.0f};
    }

    // Thirty frames make half a second. One frame is shorter than a fixed step, so a frame may
    // pass without moving a body.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            worldHolder->Frame(testsupport::kFrameSeconds);
    }
    // The mage is on its feet once its first frame has run.
    void Begin() {
        Frames(1);
        // Set after the frame, so that whatever the first frame leaves in these two flags is
        // overwritten; either one can stop all motion.
        mage->isAlive = true;
        mage->stun = false;
    }
    // Bypasses the pointer handling. The value holds over the following frames until the next
    // Push.
    void Push(Vector2 input) { stick->input = input; }
    // The heading test compares this through DeltaAngle, so that readings a full turn apart, such
    // as 270 and -90, count as equal.
    float Yaw(const ThirdPersonMovement& mover) const { return mover.transform().eulerAngles().y; }

    // Owns everything the raw pointers below refer to; Reset replaces them together with the
    // world.
    std::unique_ptr<engine::World> worldHolder;
    int props = -1;
    Joystick* stick = nullptr;
    Player* mage = nullptr;
    engine::Animator* mageAnimator = nullptr;
    engine::Transform* camera = nullptr;
};

struct HeadingCase {
    float cameraYaw;
    Vector2 input;
    float expectedYaw;  // of the walk, degrees
};

// The expected yaw is the stick's angle from straight up, clockwise, plus the camera yaw. For
// camera 90 and input (0, -0.2) that is 180 + 90 = 270; for camera -45 and input (1, 1) it is 45 -
// 45 = 0. Short pushes expect the same distance as full ones, so the input's length must not scale
// the speed.
TEST_F(ThirdPersonMovementTest, WalksTheSticksHeadingTurnedByTheCameraYawAtFullSpeed) {
    const HeadingCase cases[] = {
        {0.0f, {0.0f, 1.0f}, 0.0f},     {0.0f, {1.0f, 0.0f}, 90.0f},  {90.0f, {0.0f, 1.0f}, 90.0f},
        {90.0f, {0.0f, -0.2f}, 270.0f}, {-45.0f, {1.0f, 1.0f}, 0.0f}, {180.0f, {-0.3f, 0.0f}, 90.0f},
        {30.0f, {0.5f, 0.0f}, 120.0f},
    };
    ThirdPersonMovement& mover = AddBody("Mage", false, false);
    Begin();
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraYaw << " input " << c.input.x << "," << c.input.y);
        camera->SetEulerAngles({20.0f, c.cameraYaw, 0.0f});  // the pitch plays no part
        // The position starts over for each case but the facing does not, so the half second must
        // also be enough to turn from the previous case's heading.
        mover.transform().SetPosition(Vector3(0.0f));
        Push(c.input);
        Frames(30);  // half a second: 25 fixed steps
        const Vector3 moved = mover.transform().position();
        const float radians = c.expectedYaw * engine::kDeg2Rad;
        // 25 steps of 0.12 give 3 units. The tolerance is less than half a step, so one step too
        // many or too few fails.
        EXPECT_NEAR(moved.x, std::sin(radians) * kSpeed * 0.5f, 0.05f);
        EXPECT_NEAR(moved.z, std::cos(radians) * kSpeed * 0.5f, 0.05f);
        // This test adds no floor, so staying at height 0 also shows that the walker is not pulled
        // down.
        EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
        // The smoothed turn has caught up by now, level.
        EXPECT_NEAR(std::abs(engine::DeltaAngle(Yaw(mover), c.expectedYaw)), 0.0f, 0.5f);
        EXPECT_NEAR(mover.transform().eulerAngles().x, 0.0f, 1e-3f);
        EXPECT_TRUE(mageAnimator->GetBool("Run"));
    }
}

// After one step the body has turned only part of the way to 90 degrees, yet the whole 0.12 units
// lie along +x. Motion must therefore follow the wanted heading and not the current facing.
TEST_F(ThirdPersonMovementTest, TheBodyTurnsSmoothlyButWalksTheNewHeadingAtOnce) {
    ThirdPersonMovement& mover = AddBody("Mage", false, false);
    Begin();
    Push({1.0f, 0.0f});
    Frames(1);  // 0.02 s: one fixed step
    const Vector3 step = mover.transform().position();
    EXPECT_NEAR(step.x, kSpeed * 0.02f, 1e-3f);
    EXPECT_NEAR(step.z, 0.0f, 1e-4f);
    EXPECT_GT(Yaw(mover), 1.0f);
    EXPECT_LT(Yaw(mover), 60.0f);
}

TEST_F(ThirdPersonMovementTest, NoMotionWhileTheMageIsDeadOrStunned) {
    ThirdPersonMovement& mover = AddBody("Horse", true, false, {3.0f, 0.0f, 3.0f});
    Begin();
    Push({0.0f, 1.0f});
    for (const bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "dead" : "stunned");
        // Exactly one of the two flags blocks in each round: dead without stun, then stunned but
        // alive. Each is thereby shown to be enough alone.
        mage->isAlive = !dead;
        mage->stun = !dead;
        Frames(20);
        EXPECT_EQ(mover.transform().position(), Vector3(3.0f, 0.0f, 3.0f));
        EXPECT_FALSE(mover.animator->GetBool("run"));
    }
    mage->stun = false;
    // Two frames last 1/30 s, longer than a fixed step, so at least one step falls within them.
    Frames(2);
    EXPECT_GT(mover.transform().position().z, 3.0f);
}

TEST_F(ThirdPersonMovementTest, WithoutInputEachCopyClearsItsOwnFlag) {
    ThirdPersonMovement& walker = AddBody("Mage", false, false);
    ThirdPersonMovement& horse = AddBody("Horse", true, false, {10.0f, 0.0f, 0.0f});
    ThirdPersonMovement& bird = AddBody("Bird", false, true, {-10.0f, 30.0f, 0.0f});
    Begin();
    Push({0.2f, 0.2f});
    Frames(2);
    EXPECT_TRUE(mageAnimator->GetBool("Run"));
    EXPECT_TRUE(horse.animator->GetBool("run"));
    EXPECT_TRUE(bird.animator->GetBool("fly"));
    EXPECT_FALSE(horse.animator->GetBool("Run"));  // each copy writes only its own flag
    EXPECT_FALSE(bird.animator->GetBool("run"));

    Push({0.0f, 0.0f});
    // Taken after the stick is released but before the next frame, so even one further step would
    // break the exact comparison below.
    const Vector3 at = walker.transform().position();
    Frames(2);
    EXPECT_FALSE(mageAnimator->GetBool("Run"));
    EXPECT_FALSE(horse.animator->GetBool("run"));
    EXPECT_FALSE(bird.animator->GetBool("fly"));
    EXPECT_EQ(walker.transform().position(), at);
}

TEST_F(ThirdPersonMovementTest, TheBirdFliesLevelWithoutGravity) {
    ThirdPersonMovement& bird = AddBody("Bird", false, true, {0.0f, 30.0f, 0.0f});
    Begin();
    Push({0.0f, 1.0f});
    Frames(60);
    const Vector3 at = bird.transform().position();
    EXPECT_NEAR(at.y, 30.0f, 1e-3f);
    // One second at full speed: 50 steps of 0.12 make 6 units.
    EXPECT_NEAR(at.z, kSpeed, 0.05f);
}

struct GroundCase {
    const char* name;
    float propTop;  // of the box ahead; NaN for none
    bool onProps;   // the box is on "Props"
    bool walks;
};

// For the top at -0.5, the probe at z 1 finds ground below zero and the horse is held back before
// z 0.5. In the walking cases ten frames carry it about one unit, well past that mark. The run
// flag follows the stick and not the motion, so it is expected in both outcomes.
TEST_F(ThirdPersonMovementTest, TheGroundProbeRefusesGroundBelowZeroAndTheLegsKeepRunning) {
    const GroundCase cases[] = {
        {"open ground: the probe finds nothing", NAN, true, true},
        {"a prop at ground height", 0.0f, true, true},
        {"a prop below ground height", -0.5f, true, false},
        {"below zero but out of the probe's reach", -2.6f, true, true},
        {"below zero on another layer", -0.5f, false, true},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the boxes of earlier cases from lying under this
        // probe.
        Reset();
        ThirdPersonMovement& horse = AddBody("Horse", true, false, {0.0f, 0.0f, 0.0f});
        // The box starts 0.5 ahead, so the first step's probe (one unit ahead) stands over it.
        if (!std::isnan(c.propTop)) AddProp(c.propTop, 0.5f, c.onProps ? props : 0);
        Begin();
        Push({0.0f, 1.0f});
        Frames(1);
        // The z is exactly 1 and not 1.12, so the probe is placed from where the body stood before
        // its step.
        EXPECT_EQ(horse.groundCheck->position(), Vector3(0.0f, ThirdPersonMovement::kProbeHeight, 1.0f));
        Frames(9);
        EXPECT_EQ(horse.transform().position().z > 0.5f, c.walks);
        EXPECT_TRUE(horse.animator->GetBool("run"));
    }
}

// AddBody neither positions the probe object nor sets the mover's animator, so both results come
// from the first frame. Tests that read a mover's animator must therefore call Begin first.
TEST_F(ThirdPersonMovementTest, TheFirstFramePutsTheProbeOnTheBodyAndTakesTheOwnAnimator) {
    ThirdPersonMovement& horse = AddBody("Horse", true, false, {4.0f, 0.0f, -2.0f});
    Begin();
    EXPECT_EQ(horse.groundCheck->position(), Vector3(4.0f, 0.0f, -2.0f));
    EXPECT_EQ(horse.animator.get(), horse.GetComponent<engine::Animator>());
}

TEST_F(ThirdPersonMovementTest, SteadyWalkingAllocatesNothing) {
    AddBody("Mage", false, false);
    AddBody("Horse", true, false, {10.0f, 0.0f, 0.0f});
    AddBody("Bird", false, true, {-10.0f, 30.0f, 0.0f});
    AddProp(-0.5f, 20.0f, props);
    Begin();
    Push({0.3f, 0.8f});
    Frames(60);  // warm: every list and buffer at its size
    // Created after the warm-up, so that buffers growing to their working size are not counted.
    const AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        // Three rounds of 20 frames walking and 20 standing, so that starting and stopping are
        // measured as well as steady motion.
        Push(i % 40 < 20 ? Vector2(0.3f, 0.8f) : Vector2(0.0f, 0.0f));  // walking and stopping
        Frames(1);
    }
    EXPECT_EQ(allocations.count(), 0);
}

// The default scene at stage 1, played through the on-screen stick.
class StickWalkTest : public testsupport::StoredGameTest {
protected:
    // Presses at the stick's centre and drags by `offset`. The pointer stays down, and the mage
    // keeps walking, until Let lifts the same pointer 0.
    void Hold(Vector2 offset) {
        const Vector2 centre = Joystick::instance->background->ScreenPosition();
        engine::Input& input = world().System<engine::Input>();
        input.InjectPointerDown(0, centre);
        input.InjectPointerMove(0, centre + offset);
    }
    void Let() { world().System<engine::Input>().InjectPointerUp(0, Joystick::instance->background->ScreenPosition()); }
};

TEST_F(StickWalkTest, PushingTheStickUpWalksTheWayTheCameraLooks) {
    Player& mage = *Player::instance;
    mage.freeLookCamera->xAxis.value = 90.0f;  // the camera looks along +x
    // Lets the scene run with the new camera angle before the start position is taken.
    Frames(30);
    const Vector3 start = mage.transform().position();
    Hold({0.0f, 60.0f});
    Frames(60);
    Let();
    Frames(2);
    const Vector3 walked = mage.transform().position() - start;
    EXPECT_NEAR(walked.x, kSpeed, 0.3f);
    EXPECT_NEAR(walked.z, 0.0f, 0.3f);
    EXPECT_FALSE(mage.ani->GetBool("Run"));
}

TEST_F(StickWalkTest, TheMageStopsAtAPondsEdgeWithItsLegsRunning) {
    Player& mage = *Player::instance;
    mage.freeLookCamera->xAxis.value = 0.0f;
    mage.transform().SetPosition({35.0f, 0.0f, -48.0f});  // south of the human field's pond (z -41 to -29)
    Frames(30);
    // From z -48 two seconds of free walking would reach -36, inside the pond. The probe looks one
    // unit ahead, so the mage stops near -42, one unit short of the edge at -41.
    Hold({0.0f, 60.0f});
    Frames(120);
    EXPECT_NEAR(mage.transform().position().z, -42.0f, 0.2f);
    EXPECT_TRUE(mage.ani->GetBool("Run"));
    Let();
    Frames(2);
}

}  // namespace
