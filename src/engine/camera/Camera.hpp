#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Ray.hpp"

namespace engine {

// A view into the world: pose from its transform (looks along +z, +y up, +x right) and a perspective lens.
// Screen points are in pixels with the origin at the bottom left; their z is the depth along the forward axis.
class Camera final : public Behaviour<Camera> {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int pixelWidth = kScreenWidth;
    int pixelHeight = kScreenHeight;

    // The enabled camera on an active object tagged "MainCamera" in the current world, or null.
    static Camera* main();

    void SetPixelSize(int width, int height);
    float aspect() const;

    // Points behind the camera (z < 0) come out mirrored through the centre, as the projection gives them.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The point at depth screen.z along the forward axis that shows at the pixel (screen.x, screen.y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Starts on the near plane and points away from the eye through the pixel (unit direction).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewportToLocal(const Vector3& viewport) const;
};

}  // namespace engine
