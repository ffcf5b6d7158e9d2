#pragma once

#include "engine/core/Component.hpp"

// The hit collider of a mount: enemy attacks that reach it hit the rider.
class AnimalDamage final : public engine::Behaviour<AnimalDamage> {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
