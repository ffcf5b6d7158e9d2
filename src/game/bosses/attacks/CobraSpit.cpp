/*
 * Leaves a magenta pool below the landing point, set at kGroundHeight because the spit has already
 * dropped past it.
 */
#include "game/bosses/attacks/CobraSpit.hpp"

#include "engine/core/Transform.hpp"
#include "game/bosses/attacks/Pollution.hpp"

void CobraSpit::Land() {
    const engine::Vector3 here = transform().position();
    Pollution::Leave({here.x, kGroundHeight, here.z}, engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
}
