#pragma once

#include "engine/core/Component.hpp"

// A heavy blow: freezes the game for `timer` real seconds when it appears, unless the clock is already slowed.
class HitStop final : public engine::Behaviour<HitStop> {
public:
    float timer = 0.1f;

    void OnEnable() override;
};
