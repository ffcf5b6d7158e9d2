/*
 * Converts points between world, viewport and pixel coordinates and builds picking rays. World
 * points are first brought into the camera's local space, then divided by depth and the lens's
 * half-angle tangent; ViewportToLocal undoes that division for the opposite direction. The screen
 * versions only scale by the pixel size around the viewport ones. While enabled, the camera is
 * registered with the CameraRig, which main() asks for its answer.
 */
#include "engine/camera/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraRig.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// Keeps the projection finite for a point in the eye's own plane.
constexpr float kMinDepth = 1e-6f;

float SafeDepth(float z) {
    // Keeps the sign, so a point just behind the eye still comes out mirrored; exactly 0 counts as
    // in front.
    if (std::fabs(z) >= kMinDepth) return z;
    return z < 0.0f ? -kMinDepth : kMinDepth;
}

}  // namespace

Camera* Camera::main() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    const CameraRig* rig = world->FindSystem<CameraRig>();
    return rig ? rig->MainCamera() : nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
}

float Camera::aspect() const {
    return static_cast<float>(std::max(1, pixelWidth)) / static_cast<float>(std::max(1, pixelHeight));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& pose = transform();
    const Vector3 local = glm::inverse(pose.rotation()) * (world - pose.position());
    const float tanHalf = std::tan(0.5f * fieldOfView * kDeg2Rad);
    const float depth = SafeDepth(local.z);
    // With a 60 degree lens tanHalf is about 0.577, so a point 10 ahead and 5.77 up gives y = 0.5
    // + 0.5 = 1, the top edge. The returned z is the true depth, not the clamped one.
    return {0.5f + 0.5f * local.x / (depth * tanHalf * aspect()), 0.5f + 0.5f * local.y / (depth * tanHalf), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth), viewport.y * static_cast<float>(pixelHeight), viewport.z};
}

Vector3 Camera::ViewportToLocal(const Vector3& viewport) const {
    const float tanHalf = std::tan(0.5f * fieldOfView * kDeg2Rad);
    return {(2.0f * viewport.x - 1.0f) * tanHalf * aspect() * viewport.z,
            (2.0f * viewport.y - 1.0f) * tanHalf * viewport.z, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& pose = transform();
    return pose.position() + pose.rotation() * ViewportToLocal(viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(std::max(1, pixelWidth)),
                                 screen.y / static_cast<float>(std::max(1, pixelHeight)), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& pose = transform();
    const Quaternion rotation = pose.rotation();
    const Vector3 throughNear = ViewportToLocal({viewport.x, viewport.y, nearClipPlane});
    // The direction is taken at depth 1 rather than from the near point, so it stays valid even
    // with a near plane of 0. The caller's viewport.z plays no part.
    const Vector3 through = ViewportToLocal({viewport.x, viewport.y, 1.0f});
    return {pose.position() + rotation * throughNear, Normalized(rotation * through)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(std::max(1, pixelWidth)),
                               screen.y / static_cast<float>(std::max(1, pixelHeight)), 0.0f});
}

void Camera::OnEnable() {
    gameObject().world().System<CameraRig>().AddCamera(*this);
}

void Camera::OnDisable() {
    if (CameraRig* rig = gameObject().world().FindSystem<CameraRig>()) rig->RemoveCamera(*this);
}

}  // namespace engine
