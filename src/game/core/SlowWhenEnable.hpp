#pragma once

#include "engine/core/Component.hpp"

// Slows the whole game when its object is switched on: the clock drops to 0 and eases back to full speed.
// With automatic casting on, a short hit stop stands in for the slow motion.
class SlowWhenEnable final : public engine::Behaviour<SlowWhenEnable> {
public:
    float slowTime = 1.0f;  // real seconds back to full speed

    void OnEnable() override;
};
