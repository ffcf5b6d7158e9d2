#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
};

// What a virtual camera shows this frame; the brain blends two of these.
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;
    float fieldOfView = 60.0f;

    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

// A camera placement the rig can put the main camera on. This plain one takes its pose from its own
// transform, optionally kept at `followOffset` from `follow` and turned toward `lookAt`.
// It is live while switched on (object active, component enabled).
class VirtualCamera : public Behaviour<VirtualCamera> {
public:
    int priority = 10;  // higher wins; at equal priority the most recently switched on wins
    LensSettings lens;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f};  // world offset from `follow`

    bool IsLive() const;
    // The pose and lens of the last placement, shake included.
    const CameraState& state() const { return state_; }

    // Places the camera's transform for this frame, then records its state with the listener's shake.
    void UpdateCameraState(const Vector3& impulse);

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visit) override;

protected:
    // Moves the transform to this frame's unshaken pose.
    virtual void PlaceCamera();
    void AimAt(const Transform* target);

private:
    CameraState state_;
};

}  // namespace engine
