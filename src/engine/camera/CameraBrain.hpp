#pragma once

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Sits on the main camera and puts it where the live virtual camera is, blending over `defaultBlend`
// seconds (ease in and out; 0 cuts) when the live camera changes. Blends run on game time unless
// `ignoreTimeScale` is set, so a stopped clock holds a blend where it is.
class CameraBrain final : public Behaviour<CameraBrain> {
public:
    float defaultBlend = 2.0f;
    bool ignoreTimeScale = false;

    VirtualCamera* activeVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }
    // What the brain showed last, shake included.
    const CameraState& output() const { return output_; }

    // Called by the rig once a frame with the camera that should be live (null when none is).
    void Advance(VirtualCamera* live, float gameDelta, float realDelta);

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visit) override;

private:
    void Apply();

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> blendFrom_;  // still followed while it stays live, else its last state holds
    CameraState blendFromState_;
    CameraState output_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool blending_ = false;
    bool showing_ = false;  // the last output came from a virtual camera, so a change blends from it
};

}  // namespace engine
