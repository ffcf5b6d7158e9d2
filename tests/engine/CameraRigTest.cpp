/*
 * Runs a World frame by frame and checks where the main camera ends up, which shows what the brain
 * chose and how it blended. Tests place virtual cameras, change them, step a frame and read the
 * main object's pose. The brain picks by priority, then by who was switched on last, and
 * defaultBlend decides between a cut and an eased move. Free look cameras compute their own pose
 * from a target, and impulses add a passing offset on top of the live camera's pose.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/CameraRig.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// EXPECT_NEAR accepts a difference equal to the tolerance, so passing 0.0f asks for an exact
// match.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera with a brain, and fixed virtual cameras placed on the x axis.
class CameraRigTest : public ::testing::Test {
protected:
    // mainObject is a reference taken from world, so world has to stay declared above it. The
    // blend time of zero makes every change of camera a cut until a test sets another value.
    CameraRigTest() : mainObject(world.CreateGameObject("Main Camera")) {
        mainObject.SetTag("MainCamera");
        camera = &mainObject.AddComponent<Camera>();
        brain = &mainObject.AddComponent<CameraBrain>();
        brain->defaultBlend = 0.0f;
    }

    VirtualCamera& MakeCamera(const char* name, float x, float fieldOfView, bool active = true) {
        GameObject& object = world.CreateGameObject(name);
        // Set before the component is added, so a camera made inactive does not count as switched
        // on until the test activates its object. Among active cameras of equal priority the one
        // made last wins.
        object.SetActive(active);
        object.transform().SetPosition({x, 0.0f, 0.0f});
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.lens.fieldOfView = fieldOfView;
        return virtualCamera;
    }
    void Frame(float seconds = 0.25f) { world.Frame(seconds); }
    Vector3 shown() const { return mainObject.transform().position(); }

    World world;
    GameObject& mainObject;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, ZeroBlendCutsAndCopiesPoseAndLens) {
    VirtualCamera& a = MakeCamera("a", 10.0f, 40.0f);
    a.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    Frame();
    ExpectNear(shown(), {10.0f, 0.0f, 0.0f});
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_LT(QuatAngle(mainObject.transform().rotation(), Euler(0.0f, 90.0f, 0.0f)), 1e-3f);

    // The newer camera takes over without any call to the brain, and with a zero blend one frame
    // is enough to arrive.
    VirtualCamera& b = MakeCamera("b", 20.0f, 70.0f);
    Frame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    ExpectNear(shown(), {20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
}

TEST_F(CameraRigTest, BlendEasesInAndOutOverDefaultBlend) {
    MakeCamera("a", 0.0f, 40.0f);
    Frame();
    // Raised only after a frame has made the first camera live; the blend then starts from it. The
    // frame in which the second camera takes over already counts, so four frames of 0.25 s
    // complete the blend.
    brain->defaultBlend = 1.0f;
    VirtualCamera& b = MakeCamera("b", 100.0f, 80.0f);

    Frame();  // a quarter of the way in time, less in distance
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    EXPECT_NEAR(shown().x, 15.625f, 1e-3f);  // 3t^2 - 2t^3 at t = 0.25

    // At t = 0.5 the curve gives 0.75 - 0.25 = 0.5, so position and lens both stand at their
    // midpoints: x is 50 and the field of view is (40 + 80) / 2 = 60.
    Frame();
    EXPECT_NEAR(shown().x, 50.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);

    Frame();
    Frame();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(shown(), {100.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraRigTest, BlendFollowsTheOutgoingCameraWhileItStaysLive) {
    VirtualCamera& a = MakeCamera("a", 0.0f, 60.0f);
    Frame();
    brain->defaultBlend = 1.0f;
    MakeCamera("b", 100.0f, 60.0f);
    Frame();
    // Moved in mid-blend to show that the start pose is read afresh each frame. Halfway from -20
    // to 100 is 40; a start pose frozen at the old position would give 50.
    a.transform().SetPosition({-20.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_NEAR(shown().x, -20.0f + 0.5f * 120.0f, 1e-3f);
}

// One row per clock. With the time scale at zero, a blend on game time stays at x = 0, while one
// that ignores the scale gets through half of its 1 s in a 0.5 s frame and reaches 50.
struct ClockCase {
    bool ignoreTimeScale;
    float expectedX;
};

class BlendClockTest : public CameraRigTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(BlendClockTest, StoppedClockHoldsAGameTimeBlendOnly) {
    MakeCamera("a", 0.0f, 60.0f);
    Frame();
    brain->defaultBlend = 1.0f;
    brain->ignoreTimeScale = GetParam().ignoreTimeScale;
    Time::SetTimeScale(0.0f);
    MakeCamera("b", 100.0f, 60.0f);
    Frame(0.5f);
    EXPECT_NEAR(shown().x, GetParam().expectedX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, BlendClockTest, ::testing::Values(ClockCase{false, 0.0f}, ClockCase{true, 50.0f}));

TEST_F(CameraRigTest, MostRecentlySwitchedOnWinsAndHigherPriorityComesFirst) {
    VirtualCamera& a = MakeCamera("a", 1.0f, 60.0f);
    VirtualCamera& b = MakeCamera("b", 2.0f, 60.0f);
    VirtualCamera& c = MakeCamera("c", 3.0f, 60.0f, false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &b);

    c.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &c);

    // Switching off and on again, with no frame between, is enough to make this camera the most
    // recent.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    ExpectNear(shown(), {1.0f, 0.0f, 0.0f});

    // Priority is compared before recency: the second camera wins although the first was switched
    // on later.
    b.priority = 11;
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
}

TEST_F(CameraRigTest, SwitchingTheLiveCameraOffReturnsToThePreviousOne) {
    VirtualCamera& a = MakeCamera("a", 1.0f, 60.0f);
    VirtualCamera& b = MakeCamera("b", 2.0f, 60.0f);
    VirtualCamera& c = MakeCamera("c", 3.0f, 60.0f);
    Frame();
    ASSERT_EQ(brain->activeVirtualCamera(), &c);

    c.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &b);
    ExpectNear(shown(), {2.0f, 0.0f, 0.0f});

    brain->defaultBlend = 1.0f;
    // Destruction is deferred, so the first frame below still shows this camera. The next two
    // carry the blend to t = 0.5, halfway from 2 to 1. The blend starts from the last known pose,
    // as the outgoing camera no longer exists.
    world.Destroy(b.gameObject());
    Frame();  // deleted at the end of this frame
    Frame();
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), &a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(shown().x, 1.5f, 1e-3f);  // from where b stood, halfway to a

    a.SetEnabled(false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(shown().x, 1.5f, 1e-3f);  // nothing live: the camera stays
}

TEST_F(CameraRigTest, PlainCameraKeepsItsOffsetAndLooksAtItsTarget) {
    GameObject& target = world.CreateGameObject("target");
    target.transform().SetPosition({5.0f, 0.0f, 5.0f});
    VirtualCamera& fixed = MakeCamera("fixed", 0.0f, 60.0f);
    fixed.follow = &target.transform();
    // The target at (5, 0, 5) plus this offset puts the camera at (5, 0, 0), looking straight
    // along +z.
    fixed.followOffset = {0.0f, 0.0f, -5.0f};
    fixed.lookAt = &target.transform();
    Frame();
    ExpectNear(shown(), {5.0f, 0.0f, 0.0f});
    ExpectNear(mainObject.transform().forward(), {0.0f, 0.0f, 1.0f});
}

// x is the angle in degrees around the target and y the height on the orbit, from 0 at the bottom
// rig to 1 at the top. At x = 0 the camera stands on the -z side of the target, at 90 on the -x
// side.
struct OrbitCase {
    float x;
    float y;
    Vector3 offset;  // from the follow target
};

class FreeLookPlacementTest : public CameraRigTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(FreeLookPlacementTest, OrbitsTheTargetAndLooksAtIt) {
    GameObject& target = world.CreateGameObject("mage");
    target.transform().SetPosition({10.0f, 0.0f, 5.0f});
    GameObject& object = world.CreateGameObject("free look");
    auto& freeLook = object.AddComponent<FreeLookCamera>();
    freeLook.follow = &target.transform();
    freeLook.lookAt = &target.transform();
    // Each rig is a height and then a radius. Between rigs both are interpolated: y = 0.25 lies
    // midway between bottom {1, 6} and middle {3, 4}, giving height 2 and radius 5.
    freeLook.topRig = {5.0f, 2.0f};
    freeLook.middleRig = {3.0f, 4.0f};
    freeLook.bottomRig = {1.0f, 6.0f};
    freeLook.xAxis.value = GetParam().x;
    freeLook.yAxis.value = GetParam().y;
    Frame();

    const Vector3 expected = target.transform().position() + GetParam().offset;
    ExpectNear(object.transform().position(), expected);
    ExpectNear(shown(), expected);
    ExpectNear(mainObject.transform().forward(), Normalized(-GetParam().offset));
    // The last case sets y to 1.5, so the component has to write the clamped value back to its
    // axis, not just use it for the pose.
    EXPECT_GE(freeLook.yAxis.value, 0.0f);
    EXPECT_LE(freeLook.yAxis.value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreeLookPlacementTest,
    ::testing::Values(OrbitCase{0.0f, 0.0f, {0.0f, 1.0f, -6.0f}}, OrbitCase{0.0f, 0.5f, {0.0f, 3.0f, -4.0f}},
                      OrbitCase{0.0f, 1.0f, {0.0f, 5.0f, -2.0f}}, OrbitCase{90.0f, 0.0f, {-6.0f, 1.0f, 0.0f}},
                      OrbitCase{90.0f, 0.5f, {-4.0f, 3.0f, 0.0f}}, OrbitCase{90.0f, 1.0f, {-2.0f, 5.0f, 0.0f}},
                      OrbitCase{0.0f, 0.25f, {0.0f, 2.0f, -5.0f}}, OrbitCase{180.0f, 1.5f, {0.0f, 5.0f, 2.0f}}));

TEST_F(CameraRigTest, FreeLookFollowsItsTargetEachFrame) {
    GameObject& target = world.CreateGameObject("mage");
    auto& freeLook = world.CreateGameObject("free look").AddComponent<FreeLookCamera>();
    freeLook.follow = &target.transform();
    freeLook.yAxis.value = 0.5f;
    Frame();
    const Vector3 before = shown();
    target.transform().Translate({3.0f, 0.0f, 4.0f});
    Frame();
    ExpectNear(shown(), before + Vector3(3.0f, 0.0f, 4.0f));
    // The target lives until the end of the next frame, so only the second frame runs without it.
    world.Destroy(target);
    Frame();
    Frame();  // a lost target leaves the camera where it was
    ExpectNear(shown(), before + Vector3(3.0f, 0.0f, 4.0f));
}

// A listening camera shaken by one impulse; records how far the main camera strays each frame.
class ImpulseTest : public CameraRigTest {
protected:
    // The shake lasts 0.2 s of sustain plus 0.3 s of decay, 25 frames of 0.02 s. The closing frame
    // makes the virtual camera live before any impulse starts.
    ImpulseTest() : base(MakeCamera("cam", 0.0f, 60.0f)) {
        listener = &base.gameObject().AddComponent<ImpulseListener>();
        source = &world.CreateGameObject("mage").AddComponent<ImpulseSource>();
        source->amplitudeGain = 2.0f;
        source->sustainTime = 0.2f;
        source->decayTime = 0.3f;
        Frame(0.02f);
    }
    std::vector<Vector3> Shake(int frames) {
        source->GenerateImpulse(Vector3(0.0f, 0.0f, 1.0f));
        std::vector<Vector3> offsets;
        for (int i = 0; i < frames; ++i) {
            Frame(0.02f);
            // Measured against the virtual camera's own position, so only what the impulse adds to
            // the main camera is left.
            offsets.push_back(shown() - base.transform().position());
        }
        return offsets;
    }
    VirtualCamera& base;
    ImpulseListener* listener = nullptr;
    ImpulseSource* source = nullptr;
};

TEST_F(ImpulseTest, ShakeAlongTheVelocityDecaysToNothing) {
    const std::vector<Vector3> offsets = Shake(30);
    float strongest = 0.0f;
    // The first 25 frames cover the shake's life. A velocity of length 1 times the gain of 2
    // bounds each offset at 2, and it has to stay on the z axis.
    for (std::size_t i = 0; i < 25; ++i) {
        strongest = std::max(strongest, Magnitude(offsets[i]));
        EXPECT_NEAR(offsets[i].x, 0.0f, 1e-6f);
        EXPECT_LE(Magnitude(offsets[i]), 2.0f + 1e-4f);
    }
    EXPECT_GT(strongest, 0.5f);
    const float late = Magnitude(offsets[22]);  // 0.46 s: deep in the decay
    EXPECT_LT(late, 0.1f);
    for (std::size_t i = 25; i < offsets.size(); ++i)
        ExpectNear(offsets[i], Vector3(0.0f), 0.0f);
    // A spent impulse is also dropped from the rig, so the count does not grow with use.
    EXPECT_EQ(world.System<CameraRig>().impulseCount(), 0);
}

TEST_F(ImpulseTest, SameImpulseShakesTheSameWayScaledByGain) {
    const std::vector<Vector3> once = Shake(25);

    // A second world with the same impulse settings, warm-up frame and step must repeat the shake;
    // only the listener's gain of 0.5 differs, so each offset is half of the first run's.
    World other;
    GameObject& cam = other.CreateGameObject("cam");
    cam.AddComponent<VirtualCamera>();
    cam.AddComponent<ImpulseListener>().gain = 0.5f;
    GameObject& eye = other.CreateGameObject("eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<CameraBrain>().defaultBlend = 0.0f;
    ImpulseSource& twin = other.CreateGameObject("mage").AddComponent<ImpulseSource>();
    twin.amplitudeGain = 2.0f;
    twin.sustainTime = 0.2f;
    twin.decayTime = 0.3f;
    other.Frame(0.02f);
    twin.GenerateImpulse(Vector3(0.0f, 0.0f, 1.0f));
    for (std::size_t i = 0; i < once.size(); ++i) {
        other.Frame(0.02f);
        SCOPED_TRACE(i);
        ExpectNear(eye.transform().position(), once[i] * 0.5f, 1e-6f);
    }
}

TEST_F(ImpulseTest, DisabledListenerIgnoresShakes) {
    listener->SetEnabled(false);
    for (const Vector3& offset : Shake(30))
        ExpectNear(offset, Vector3(0.0f), 0.0f);
}

TEST_F(ImpulseTest, ShakeOnAStoppedClockWaitsUnlessRealTime) {
    Time::SetTimeScale(0.0f);
    const std::vector<Vector3> held = Shake(40);
    EXPECT_EQ(world.System<CameraRig>().impulseCount(), 1);
    // Changes only impulses generated from here on. The first one keeps the game clock it started
    // with, while the second runs out within the 40 frames, 0.8 s of real time against a life of
    // 0.5 s.
    source->ignoreTimeScale = true;
    Shake(40);
    EXPECT_EQ(world.System<CameraRig>().impulseCount(), 1);  // only the game-time one is left
    EXPECT_EQ(held.front(), held.back());
}

}  // namespace
