#pragma once

#include "engine/core/Component.hpp"

// Set to a fixed height each time it shows.
class DoMoveY final : public engine::Behaviour<DoMoveY> {
public:
    float MovePosition = 0.0f;

    void OnEnable() override;
};
