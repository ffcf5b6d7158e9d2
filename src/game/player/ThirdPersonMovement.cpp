#include "game/player/ThirdPersonMovement.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "game/player/Joystick.hpp"
#include "game/player/Player.hpp"

namespace {

// Stick deflections shorter than this (once made unit length) are no input at all.
constexpr float kNoInput = 0.1f;

}  // namespace

void ThirdPersonMovement::Start() {
    if (groundCheck) groundCheck->SetPosition(transform().position());
    animator = GetComponent<engine::Animator>();
}

void ThirdPersonMovement::VisitRefs(engine::RefVisitor& visit) {
    visit(controller);
    visit(cam);
    visit(groundCheck);
    visit(animator);
}

void ThirdPersonMovement::FixedUpdate() {
    const Player* mage = Player::instance;
    if (mage == nullptr || !mage->isAlive || mage->stun) return;

    // The stick gives the heading only: any deflection moves at full speed.
    const engine::Vector2 stick = Joystick::instance != nullptr ? Joystick::instance->input : engine::Vector2(0.0f);
    const engine::Vector3 direction = engine::Normalized(engine::Vector3(stick.x, 0.0f, stick.y));
    if (engine::Magnitude(direction) < kNoInput) {
        SetMoving(false);
        return;
    }

    const float cameraYaw = cam ? cam->eulerAngles().y : 0.0f;
    const float targetAngle = std::atan2(direction.x, direction.z) * engine::kRad2Deg + cameraYaw;
    const float angle = engine::SmoothDampAngle(transform().eulerAngles().y, targetAngle, turnSmoothVelocity,
                                                turnSmoothTime, engine::Time::deltaTime());
    transform().SetRotation(engine::Euler(0.0f, angle, 0.0f));
    // The body turns smoothly but walks the stick's heading at once.
    const engine::Vector3 move = engine::Euler(0.0f, targetAngle, 0.0f) * engine::kWorldForward;

    if (isFly) {
        SetMoving(true);
        engine::Physics::SyncTransforms();
        if (controller) controller->Move(move * speed * engine::Time::deltaTime());
        return;
    }

    // The probe looks one unit ahead. Ground below height 0 (water, cliffs) is a barrier; the legs keep
    // running against it.
    const engine::Vector3 ahead = transform().position() + move;
    const engine::Vector3 probe(ahead.x, kProbeHeight, ahead.z);
    if (groundCheck) groundCheck->SetPosition(probe);
    if (GroundHeightBelow(probe) >= 0.0f && controller) controller->SimpleMove(move * speed);
    SetMoving(true);
}

float ThirdPersonMovement::GroundHeightBelow(engine::Vector3 probe) const {
    const auto hit =
        engine::Physics::Raycast(probe, -transform().up(), groundDepth, engine::LayerMask::GetMask({kPropsLayer}));
    return hit ? hit->point.y : 0.0f;
}

void ThirdPersonMovement::SetMoving(bool moving) {
    if (isFly) {
        if (animator) animator->SetBool("fly", moving);
    } else if (isRide) {
        if (animator) animator->SetBool("run", moving);
    } else if (Player::instance != nullptr && Player::instance->ani) {
        Player::instance->ani->SetBool("Run", moving);
    }
}
