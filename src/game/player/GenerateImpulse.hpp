#pragma once

#include "engine/core/Component.hpp"

// One camera shake along the main camera's forward each time its object is switched on.
class GenerateImpulse final : public engine::Behaviour<GenerateImpulse> {
public:
    void OnEnable() override;
};
