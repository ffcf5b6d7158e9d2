/*
 * Advances a shot every frame, scaling the step by frame time so frame rate doesn't change its
 * pace.
 */
#include "game/enemies/EnemyProjectile.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void EnemyProjectile::Update() {
    engine::Transform& self = transform();
    self.SetPosition(self.position() + self.forward() * (speed * engine::Time::deltaTime()));
}
