#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// Keeps its object at a fixed offset from the mage.
class FollowPlayer final : public engine::Behaviour<FollowPlayer> {
public:
    engine::Vector3 distance{0.0f};

    void Update() override;
};
