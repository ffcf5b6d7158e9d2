/*
 * Applies MovePosition on enabling through a move tween of zero duration.
 */
#include "game/core/scene/DoMoveY.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void DoMoveY::OnEnable() {
    engine::Tween::MoveY(transform(), MovePosition, 0.0f);
}
