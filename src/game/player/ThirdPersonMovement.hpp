#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/CharacterController.hpp"

// Moves its body with the on-screen stick, relative to the camera's heading, in the physics step. One copy
// each on the mage, the horse (`isRide`) and the bird (`isFly`); the ground copies walk with gravity and
// refuse ground below height 0, the bird flies without gravity.
class ThirdPersonMovement final : public engine::Behaviour<ThirdPersonMovement> {
public:
    static constexpr const char* kPropsLayer = "Props";
    static constexpr float kProbeHeight = 0.5f;

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::Transform> cam;  // its yaw turns the stick
    float speed = 6.0f;
    float turnSmoothTime = 0.1f;
    float turnSmoothVelocity = 0.0f;
    engine::Ref<engine::Transform> groundCheck;  // the probe point, one unit ahead of the body
    float groundDepth = 0.0f;
    bool isRide = false;
    bool isFly = false;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void FixedUpdate() override;
    void VisitRefs(engine::RefVisitor& visit) override;

private:
    // The height the probe ray from `probe` finds on "Props"; 0 when it finds nothing.
    float GroundHeightBelow(engine::Vector3 probe) const;
    // The run flag of this copy (the bird's is "fly").
    void SetMoving(bool moving);
};
