/*
 * Cuts to a close-up when the object switches on: the brain's blend time is zeroed before the
 * camera shows, and set back before it hides.
 */
#include "game/magic/MagicZoomIn.hpp"

#include "engine/camera/CameraBrain.hpp"
#include "engine/core/GameObject.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

engine::CameraBrain* Brain() {
    return Player::instance != nullptr ? Player::instance->brain.get() : nullptr;
}

}  // namespace

void MagicZoomIn::OnEnable() {
    if (SaveManager::instance == nullptr || !SaveManager::instance->seeSkillAction) return;
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend = 0.0f;
    ShowObject(cam, true);
}

// Runs even if OnEnable returned early, so the blend time ends at kBlendOut either way.
void MagicZoomIn::OnDisable() {
    if (engine::CameraBrain* brain = Brain()) brain->defaultBlend = kBlendOut;
    ShowObject(cam, false);
}
