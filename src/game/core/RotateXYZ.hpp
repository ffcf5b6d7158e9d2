#pragma once

#include "engine/core/Component.hpp"

// Turns its object about the world axes at a steady rate of game time: it stops with the game clock.
class RotateXYZ final : public engine::Behaviour<RotateXYZ> {
public:
    float x = 0.0f;  // degrees per second
    float y = 0.0f;
    float z = 0.0f;

    void Update() override;
};
