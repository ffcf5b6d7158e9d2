#pragma once

#include "engine/core/Component.hpp"
#include "game/magic/PendingTween.hpp"

// The black hole's tiers 1 and 2: a gravity field sized by the tier that holds enemies for `disableTimer`
// real seconds, then shrinks away.
class GravityMagic final : public engine::Behaviour<GravityMagic> {
public:
    static constexpr float kHeight = 1.0f;
    static constexpr float kShrinkSeconds = 1.0f;  // game time

    float disableTimer = 3.0f;  // real seconds
    PendingTween tween;         // the pending start of the shrink

    void OnEnable() override;
    void OnDisable() override;

private:
    PendingTween shrink_;
};
