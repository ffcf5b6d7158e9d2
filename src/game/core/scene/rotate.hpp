#pragma once

#include "engine/core/Component.hpp"

// Turns about the world axes a step per frame: at half the frame rate it turns half as fast.
class rotate final : public engine::Behaviour<rotate> {
public:
    float XSpeed = 2.0f;  // degrees per frame
    float YSpeed = 2.0f;
    float ZSpeed = 2.0f;

    void Update() override;
};
