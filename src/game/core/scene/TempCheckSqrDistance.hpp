#pragma once

#include <functional>

#include "engine/core/Component.hpp"

// A check for tuning distances: each frame it hands the squared distance from the mage to itself to its
// sink. Without a sink it writes nowhere, so it never reaches the game's own output.
class TempCheckSqrDistance final : public engine::Behaviour<TempCheckSqrDistance> {
public:
    std::function<void(float)> sink;

    void Update() override;
};
