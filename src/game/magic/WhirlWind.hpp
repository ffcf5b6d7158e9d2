#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/magic/PendingTween.hpp"

namespace engine {
class ParticleSystem;
}

// One of the tier-3 whirlwinds around the mage: circles its parent while on, stops blowing after
// `lifeTime` real seconds and switches itself off a second later.
class WhirlWind final : public engine::Behaviour<WhirlWind> {
public:
    static constexpr float kFadeSeconds = 1.0f;

    std::vector<engine::Ref<engine::ParticleSystem>> ps;
    std::vector<float> psEmission;  // each system's own rate, taken at creation
    float lifeTime = 5.0f;          // real seconds
    float moveStrength = 180.0f;    // degrees per game second

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit.Each(ps); }

private:
    void SetEmission(bool blowing);

    PendingTween calm_;
    PendingTween end_;
};
