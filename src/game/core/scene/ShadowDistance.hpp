#pragma once

#include "engine/core/Component.hpp"

// At creation: how far from the camera shadows are drawn.
class ShadowDistance final : public engine::Behaviour<ShadowDistance> {
public:
    float shadowDistance = 2000.0f;

    void Awake() override;
};
