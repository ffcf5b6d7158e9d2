#pragma once

#include "engine/core/Component.hpp"

// Puts an effect at its height when it appears and, for the heavy ones, shakes the camera.
class MagicScale final : public engine::Behaviour<MagicScale> {
public:
    float yPos = 0.0f;
    float shakeCameraTime = 0.0f;  // 0: no shake
    float shakeCameraStrength = 1.0f;

    void OnEnable() override;
};
