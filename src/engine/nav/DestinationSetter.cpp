/*
 * Enrols the component in its world's navigation system on enable and withdraws it on disable.
 */
#include "engine/nav/DestinationSetter.hpp"

#include "engine/core/World.hpp"

namespace engine {

void DestinationSetter::OnEnable() {
    gameObject().world().System<NavigationSystem>().Add(*this);
}

void DestinationSetter::OnDisable() {
    // With no system found, there is nothing to leave.
    if (auto* system = gameObject().world().FindSystem<NavigationSystem>()) system->Remove(*this);
}

}  // namespace engine
