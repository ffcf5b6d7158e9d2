/*
 * Multiplies the step in from the left, which applies it about world axes.
 */
#include "game/core/scene/rotate.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"

void rotate::Update() {
    transform().SetRotation(engine::Euler(XSpeed, YSpeed, ZSpeed) * transform().rotation());
}
