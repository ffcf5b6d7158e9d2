/*
 * Puts a virtual camera on the rig's live list while it is switched on, and places it when the rig
 * asks. Each update moves the transform first, then copies its pose and the lens into the recorded
 * state.
 */
#include "engine/camera/VirtualCamera.hpp"

#include "engine/camera/CameraRig.hpp"
#include "engine/camera/ImpulseListener.hpp"
#include "engine/core/World.hpp"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    // Qualified because a plain Lerp in here would name this member function.
    return {engine::Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            engine::Lerp(from.fieldOfView, to.fieldOfView, t)};
}

bool VirtualCamera::IsLive() const {
    const CameraRig* rig = gameObject().world().FindSystem<CameraRig>();
    return rig != nullptr && rig->IsLive(*this);
}

void VirtualCamera::UpdateCameraState(const Vector3& impulse) {
    PlaceCamera();
    const Transform& pose = transform();
    state_.position = pose.position();
    state_.rotation = pose.rotation();
    state_.fieldOfView = lens.fieldOfView;
    const ImpulseListener* listener = GetComponent<ImpulseListener>();
    // The shake goes into the recorded state only, so the transform stays unshaken and shakes
    // cannot pile up from frame to frame.
    if (listener != nullptr && listener->isActiveAndEnabled()) state_.position += impulse * listener->gain;
}

void VirtualCamera::PlaceCamera() {
    if (const Transform* target = follow.get()) transform().SetPosition(target->position() + followOffset);
    AimAt(lookAt.get());
}

void VirtualCamera::AimAt(const Transform* target) {
    if (target != nullptr) transform().LookAt(target->position());
}

void VirtualCamera::OnEnable() {
    gameObject().world().System<CameraRig>().Activate(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = gameObject().world().FindSystem<CameraRig>()) rig->Deactivate(*this);
}

void VirtualCamera::VisitRefs(RefVisitor& visit) {
    // A Ref field added to this class must be visited here too, or a clone's reference is not
    // re-pointed into its own tree.
    visit(follow);
    visit(lookAt);
}

}  // namespace engine
