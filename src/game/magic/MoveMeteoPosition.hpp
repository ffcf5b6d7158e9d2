#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "game/magic/PendingTween.hpp"

// The tier-3 meteor's flight: moves by `targetPosition` from where it appears, speeding up as it falls,
// then leaves the "Lv3_FireExplosion" where it lands and switches itself off.
class MoveMeteoPosition final : public engine::Behaviour<MoveMeteoPosition> {
public:
    static constexpr const char* kExplosionTag = "Lv3_FireExplosion";

    engine::Vector3 targetPosition{0.0f};  // relative to the start
    float duration = 1.0f;                 // game seconds

    void OnEnable() override;
    void OnDisable() override;

private:
    PendingTween flight_;
};
