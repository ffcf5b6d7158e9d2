/*
 * Reads and writes the current world's shadow distance; a read never creates the settings and
 * falls back to the default, while a write creates them on first use and is dropped without a
 * world.
 */
#include "engine/fx/QualitySettings.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

float QualitySettings::shadowDistance() {
    const World* world = World::Current();
    const QualitySettings* settings = world ? world->FindSystem<QualitySettings>() : nullptr;
    return settings ? settings->shadowDistance_ : kDefaultShadowDistance;
}

void QualitySettings::SetShadowDistance(float distance) {
    World* world = World::Current();
    if (world == nullptr) return;
    world->System<QualitySettings>().shadowDistance_ = std::max(0.0f, distance);
}

}  // namespace engine
