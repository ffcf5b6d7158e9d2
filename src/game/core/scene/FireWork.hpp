#pragma once

#include "engine/core/Component.hpp"

// Eight bursts of fireworks, a second apart, each time its object shows.
class FireWork final : public engine::Behaviour<FireWork> {
public:
    static constexpr int kBursts = 8;

    void OnEnable() override;
};
