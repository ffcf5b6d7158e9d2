#pragma once

#include "engine/core/Component.hpp"

// At creation: what sits on the layer that rays ignore does not touch itself either.
class SetPhysicsLayersMatrix final : public engine::Behaviour<SetPhysicsLayersMatrix> {
public:
    static constexpr int kLayer = 2;

    void Awake() override;
};
