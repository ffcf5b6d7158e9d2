#include "engine/camera/CameraBrain.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraRig.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

float EaseInOut(float t) {
    const float x = Clamp01(t);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

void CameraBrain::Advance(VirtualCamera* live, float gameDelta, float realDelta) {
    if (live != active_.get()) {
        if (live != nullptr && showing_ && defaultBlend > 0.0f) {
            // From what is on screen now, so a blend cut short carries on smoothly.
            VirtualCamera* outgoing = active_.get();
            blendFrom_ = (outgoing != nullptr && outgoing->IsLive()) ? outgoing : nullptr;
            blendFromState_ = output_;
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlend;
            blending_ = true;
        } else {
            blending_ = false;
        }
        active_ = live;
    }
    VirtualCamera* target = active_.get();
    if (target == nullptr) {
        blending_ = false;
        showing_ = false;
        return;  // nothing live: the camera stays where it was, and the next live camera is cut to
    }

    if (blending_) {
        blendElapsed_ += ignoreTimeScale ? realDelta : gameDelta;
        if (blendElapsed_ >= blendDuration_) {
            blending_ = false;
            blendFrom_.Reset();
        }
    }
    if (blending_) {
        if (VirtualCamera* from = blendFrom_.get(); from != nullptr && from->IsLive()) {
            blendFromState_ = from->state();
        }
        output_ = CameraState::Lerp(blendFromState_, target->state(), EaseInOut(blendElapsed_ / blendDuration_));
    } else {
        output_ = target->state();
    }
    showing_ = true;
    Apply();
}

void CameraBrain::Apply() {
    transform().SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

void CameraBrain::OnEnable() {
    Transform& pose = transform();
    if (active_.get() == nullptr) {
        // Until a virtual camera is live the brain reports the camera as it stands.
        output_.position = pose.position();
        output_.rotation = pose.rotation();
        if (const Camera* camera = GetComponent<Camera>()) output_.fieldOfView = camera->fieldOfView;
    }
    gameObject().world().System<CameraRig>().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (CameraRig* rig = gameObject().world().FindSystem<CameraRig>()) rig->RemoveBrain(*this);
}

void CameraBrain::VisitRefs(RefVisitor& visit) {
    visit(active_);
    visit(blendFrom_);
}

}  // namespace engine
