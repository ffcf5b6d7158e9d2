#pragma once

#include <string>

#include "engine/core/Component.hpp"

// Leaves an effect where its object switches off, for whatever reason: a ground marker's blast.
class DisableEvent final : public engine::Behaviour<DisableEvent> {
public:
    std::string effect;  // a pool tag; empty spawns nothing

    void OnDisable() override;
};
