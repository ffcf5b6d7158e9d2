#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Pops in from nothing each time it shows, on game time: never on what shows while the game is held.
class DoScaleWhenShown final : public engine::Behaviour<DoScaleWhenShown> {
public:
    engine::Vector3 endValue{1.0f};
    float duration = 0.0f;

    void OnEnable() override;
};
