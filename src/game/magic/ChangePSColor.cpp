/*
 * Sets the start colour of each listed particle system, skipping references that no longer
 * resolve.
 */
#include "game/magic/ChangePSColor.hpp"

#include "engine/fx/ParticleSystem.hpp"

void ChangePSColor::ChangeColor(const engine::Color& color) {
    for (const engine::Ref<engine::ParticleSystem>& system : ps) {
        if (engine::ParticleSystem* particles = system.get()) particles->startColor = color;
    }
}
