/*
 * Shifts the object by speed each frame; past 870 either way, local x jumps to repeatPosition.
 * Each enabling restarts from the x stored in Awake, with z at 0.
 */
#include "game/core/scene/DOMoveXAndRepeat.hpp"

#include "engine/core/Transform.hpp"

void DOMoveXAndRepeat::Awake() {
    originX = transform().localPosition().x;
}

void DOMoveXAndRepeat::OnEnable() {
    transform().SetLocalPosition({originX, transform().localPosition().y, 0.0f});
}

void DOMoveXAndRepeat::Update() {
    engine::Transform& self = transform();
    self.Translate({speed, 0.0f, 0.0f});
    const engine::Vector3 at = self.localPosition();
    if (at.x < -kEdge || at.x > kEdge) self.SetLocalPosition({repeatPosition, at.y, 0.0f});
}
