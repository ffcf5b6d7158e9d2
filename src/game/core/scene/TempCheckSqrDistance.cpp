/*
 * Reports the squared distance, so 5 units from the player arrives at the sink as 25.
 */
#include "game/core/scene/TempCheckSqrDistance.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "game/player/Player.hpp"

void TempCheckSqrDistance::Update() {
    if (!sink || Player::instance == nullptr) return;
    sink(engine::SqrDistance(Player::instance->transform().position(), transform().position()));
}
