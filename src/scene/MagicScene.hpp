#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// What the five magics need around the mage and on the HUD: the ground the aim ray finds, the slots and
// the tier-3 banner, the aim marker, the magic circle with its close-up, the front and meteor cameras,
// the whirlwinds, and the pool templates of every cast with their hit records and timings. Built once the
// mage, the pool and the HUD exist.
void BuildMagic(engine::World& world, CoreObjects& core);

}  // namespace scene
