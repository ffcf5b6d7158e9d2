/*
 * Places an orbiting camera: the y axis picks height and radius from the rings, the x axis the
 * side of the target, and the camera then turns to its aim.
 */
#include "engine/camera/FreeLookCamera.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

CameraOrbit FreeLookCamera::OrbitAt(float y) const {
    const float t = Clamp01(y);
    const CameraOrbit& low = t <= 0.5f ? bottomRig : middleRig;
    const CameraOrbit& high = t <= 0.5f ? middleRig : topRig;
    // Stretches each half of the axis to 0..1: y 0.25 gives 0.5, so the default rings yield height
    // 1.45 and radius 2.15.
    const float along = t <= 0.5f ? t * 2.0f : (t - 0.5f) * 2.0f;
    return {Lerp(low.height, high.height, along), Lerp(low.radius, high.radius, along)};
}

void FreeLookCamera::PlaceCamera() {
    yAxis.value = Clamp01(yAxis.value);
    const Transform* target = follow.get();
    if (target != nullptr) {
        const CameraOrbit orbit = OrbitAt(yAxis.value);
        const float heading = xAxis.value * kDeg2Rad;
        // Behind the target along the heading, so the camera looks the way the x axis points.
        const Vector3 offset(-std::sin(heading) * orbit.radius, orbit.height, -std::cos(heading) * orbit.radius);
        transform().SetPosition(target->position() + offset);
    }
    // Aimed after the move, since the turn depends on the new position.
    const Transform* aim = lookAt.get();
    AimAt(aim != nullptr ? aim : target);
}

}  // namespace engine
