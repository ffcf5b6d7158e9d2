/*
 * Converts points between the world and the screen and checks that the directions agree. Screen
 * points count pixels from the bottom left corner, with z as the depth in front of the camera. The
 * fixture's camera is moved and turned, so a conversion that ignored its pose would fail. The last
 * test covers Camera::main(), which has to follow changes of tag, component and object state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The references are bound in declaration order: world makes the object, and the object makes
    // the camera.
    CameraTest() : object(world.CreateGameObject("camera")), camera(object.AddComponent<Camera>()) {
        object.transform().SetPosition({1.0f, 2.0f, 3.0f});
        object.transform().SetRotation(Euler(10.0f, 30.0f, 0.0f));
    }
    World world;
    GameObject& object;
    Camera& camera;
};

TEST_F(CameraTest, PointAheadLandsInTheCentreAtItsDepth) {
    const Vector3 ahead = object.transform().position() + object.transform().forward() * 10.0f;
    // Half of the 1280 by 720 screen, with the distance ahead kept as z.
    ExpectNear(camera.WorldToScreenPoint(ahead), {640.0f, 360.0f, 10.0f}, 1e-3f);
}

TEST_F(CameraTest, EdgesOfTheLensMeetTheEdgesOfTheScreen) {
    camera.fieldOfView = 90.0f;  // tan(45) = 1: at depth 1 the top edge is 1 up, the right edge aspect across
    const Transform& pose = object.transform();
    const Vector3 topRight = pose.TransformPoint({camera.aspect(), 1.0f, 1.0f});
    ExpectNear(camera.WorldToScreenPoint(topRight), {1280.0f, 720.0f, 1.0f}, 1e-2f);
    // The visible area grows with depth: at depth 4 the edges lie four times as far out, so this
    // point still meets the corner pixel.
    const Vector3 bottomLeft = pose.TransformPoint({-camera.aspect() * 4.0f, -4.0f, 4.0f});
    ExpectNear(camera.WorldToScreenPoint(bottomLeft), {0.0f, 0.0f, 4.0f}, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldAndAlongTheirRay) {
    const Vector3 cases[] = {{0.0f, 0.0f, 5.0f},
                             {1280.0f, 720.0f, 20.0f},
                             {100.0f, 600.0f, 3.5f},
                             {640.0f, 360.0f, 1.0f},
                             {1000.0f, 50.0f, 250.0f}};
    for (const Vector3& screen : cases) {
        SCOPED_TRACE(testing::Message() << screen.x << "," << screen.y << "," << screen.z);
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        // The allowance grows with depth beyond 100: at depth 250 it is 0.01 * 2.5 = 0.025.
        ExpectNear(camera.WorldToScreenPoint(world), screen, 1e-2f * std::max(1.0f, screen.z * 0.01f));

        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(Magnitude(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane, not at the camera's position, and each point along it
        // stays on the same pixel.
        const Vector3 start = camera.WorldToScreenPoint(ray.origin);
        ExpectNear(start, {screen.x, screen.y, camera.nearClipPlane}, 1e-2f);
        const Vector3 along = camera.WorldToScreenPoint(ray.GetPoint(42.0f));
        EXPECT_NEAR(along.x, screen.x, 1e-2f);
        EXPECT_NEAR(along.y, screen.y, 1e-2f);
        EXPECT_GT(along.z, start.z);
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    const Transform& pose = object.transform();
    const Vector3 behind = pose.position() - pose.forward() * 5.0f + pose.right() * 1.0f;
    const Vector3 screen = camera.WorldToScreenPoint(behind);
    EXPECT_NEAR(screen.z, -5.0f, 1e-4f);
    EXPECT_LT(screen.x, 640.0f);  // mirrored through the centre, not shown where it stands
    // A point level with the camera has depth zero, where a plain perspective division would give
    // infinity.
    const Vector3 inPlane = camera.WorldToScreenPoint(pose.position() + pose.right());
    EXPECT_TRUE(std::isfinite(inPlane.x));
}

TEST_F(CameraTest, PixelSizeSetsTheAspect) {
    camera.SetPixelSize(800, 800);
    camera.fieldOfView = 90.0f;
    // A square screen has aspect 1, so with a 90 degree lens the point one right, one up and one
    // ahead is the top right corner.
    ExpectNear(camera.WorldToScreenPoint(object.transform().TransformPoint({1.0f, 1.0f, 1.0f})), {800.0f, 800.0f, 1.0f},
               1e-2f);
    // Sizes below one are raised to one, which keeps the aspect from dividing by zero.
    camera.SetPixelSize(0, -3);
    EXPECT_EQ(camera.pixelWidth, 1);
    EXPECT_EQ(camera.pixelHeight, 1);
}

TEST(MainCameraTest, IsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& untagged = world.CreateGameObject("side");
    untagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& first = world.CreateGameObject("first");
    first.SetTag("MainCamera");
    Camera& firstCamera = first.AddComponent<Camera>();
    GameObject& second = world.CreateGameObject("second");
    second.SetTag("MainCamera");
    Camera& secondCamera = second.AddComponent<Camera>();
    // With two candidates the one added first is chosen.
    EXPECT_EQ(Camera::main(), &firstCamera);

    // None of the switches and tag changes below is followed by a frame, so each must show in the
    // very next lookup.
    firstCamera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &secondCamera);
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    firstCamera.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &firstCamera);
    first.SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    // Removal does wait for a frame, after which the lookup must pass over the deleted camera and
    // find the second.
    world.Destroy(first);
    second.SetActive(true);
    world.Frame(0.02f);
    EXPECT_EQ(Camera::main(), &secondCamera);
}

}  // namespace
