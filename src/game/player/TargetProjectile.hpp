#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// Moves one pooled "projectile" of the mage: straight along its own forward, or, given a target, on a
// path that bows sideways and upward by angles fixed for the flight while it keeps closing in. With
// guided shots on, a shot without a live target bursts at once. It does no hit test of its own: the
// enemy it touches applies the hit and switches it off.
class TargetProjectile final : public engine::Behaviour<TargetProjectile> {
public:
    float speed = 15.0f;  // units per second
    engine::Ref<engine::Transform> target;
    float randomUpAngle = 0.0f;    // drawn at enable, 0 to upAngle
    float randomSideAngle = 0.0f;  // drawn at enable, -sideAngle to sideAngle
    float sideAngle = 25.0f;       // degrees
    float upAngle = 20.0f;         // degrees

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(target); }

private:
    void Steer(const engine::Transform& goal, float deltaTime);
};
