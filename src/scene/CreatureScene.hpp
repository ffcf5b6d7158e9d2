#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The pooled bee and wolf ("Bee", "CommonWolf") with their bodies, sensors, agents and claw or bite.
// Built once the pool and the registry's materials exist.
void BuildPooledCreatures(engine::World& world);

// The dragon roaming the sky and the one-eyed bat hovering in Dark land, both on from the start.
void BuildPlacedCreatures(engine::World& world, CoreObjects& core);

}  // namespace scene
