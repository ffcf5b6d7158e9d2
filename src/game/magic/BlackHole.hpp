#pragma once

#include "engine/core/Component.hpp"
#include "game/magic/PendingTween.hpp"

// The tier-3 black hole: grows out of nothing, swallows for a while, then collapses and switches off.
class BlackHole final : public engine::Behaviour<BlackHole> {
public:
    static constexpr float kFullScale = 1.65f;
    static constexpr float kGrowSeconds = 0.5f;       // game time
    static constexpr float kLifeSeconds = 5.3f;       // real time
    static constexpr float kCollapseSeconds = 0.15f;  // game time

    void OnEnable() override;
    void OnDisable() override;

private:
    PendingTween grow_;
    PendingTween life_;
    PendingTween collapse_;
};
