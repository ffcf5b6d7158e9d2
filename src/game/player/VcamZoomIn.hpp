#pragma once

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

// Zooms a virtual camera's lens, or slides its object along x, each time it is switched on.
class VcamZoomIn final : public engine::Behaviour<VcamZoomIn> {
public:
    engine::Ref<engine::VirtualCamera> virtualCamera;
    bool fov = false;
    bool moveX = false;
    // The lens's field of view from and to; with `moveX` the local x from and to.
    float startFOV = 0.0f;
    float targetFOV = 0.0f;
    float zoominTime = 0.0f;  // real seconds

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(virtualCamera); }
};
