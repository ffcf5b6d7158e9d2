/*
 * Sends one impulse through this object's own source on enable, along the forward of the mage's
 * camera. Without a source, a mage or its camera, nothing is sent.
 */
#include "game/player/GenerateImpulse.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/player/Player.hpp"

void GenerateImpulse::OnEnable() {
    engine::ImpulseSource* source = GetComponent<engine::ImpulseSource>();
    const Player* mage = Player::instance;
    const engine::Camera* view = mage != nullptr ? mage->mainCam.get() : nullptr;
    if (source == nullptr || view == nullptr) return;
    source->GenerateImpulse(view->transform().forward());
}
