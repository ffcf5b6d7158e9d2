/*
 * Leaves a green pool at the exact point where the lob ended.
 */
#include "game/bosses/attacks/Trajectory3D.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "game/bosses/attacks/Pollution.hpp"

void Trajectory3D::Land() {
    Pollution::Leave(transform().position(), engine::Color::green);
}
