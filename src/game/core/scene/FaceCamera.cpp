/*
 * Turns the label towards the player's camera once per enabling, so later camera movement is not
 * followed. Without a player or camera the rotation stays.
 */
#include "game/core/scene/FaceCamera.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "game/player/Player.hpp"

void FaceCamera::OnEnable() {
    const Player* mage = Player::instance;
    const engine::Camera* view = mage != nullptr ? mage->mainCam.get() : nullptr;
    if (view != nullptr) transform().LookAt(view->transform().position());
}

void FaceCamera::SetText(const std::string& str) {
    if (label) label->SetText(str);
}
