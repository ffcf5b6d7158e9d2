#pragma once

#include "game/magic/LateCollider.hpp"

// A light ray: hits half a real second after it appears.
class LightRay final : public engine::Behaviour<LightRay, LateCollider> {
public:
    static constexpr float kOpenDelay = 0.5f;
    LightRay() : Behaviour(kOpenDelay) {}
};
