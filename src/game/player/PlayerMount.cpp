#include "game/player/Player.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CharacterController.hpp"

// Not built yet: the auto-move label on the HUD and the stick mover, which auto-move switches off
// while the path agent walks.
void Player::AutoMoveOn() {
    SetAgentRunning(true);
    if (ani) ani->SetBool("Run", true);
    autoMove = true;
}

void Player::AutoMoveOff() {
    SetAgentRunning(false);
    autoMove = false;
}

// Not built yet: mounting the horse from foot, and the stick mover coming back on at the dismount.
void Player::Ride() {
    if (!ride) return;
    ride = false;
    fly = false;
    const engine::Vector3 seat = transform().position();
    transform().SetPosition(engine::Vector3(seat.x, 0.0f, seat.z));
    if (ani) ani->SetBool("ride", false);
    if (horseAni) horseAni->gameObject().SetActive(false);
    if (birdAni) birdAni->gameObject().SetActive(false);
    if (controller) controller->SetEnabled(true);
    transform().SetParent(nullptr);
}
