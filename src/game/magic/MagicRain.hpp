#pragma once

#include "game/magic/LateCollider.hpp"

// A rain of magic: hits 0.6 real seconds after it appears, once the cloud has formed.
class MagicRain final : public engine::Behaviour<MagicRain, LateCollider> {
public:
    static constexpr float kOpenDelay = 0.6f;
    MagicRain() : Behaviour(kOpenDelay) {}
};
