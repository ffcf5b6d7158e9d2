/*
 * Registers the component with its world's navigation system while it is enabled.
 */
#include "engine/nav/AvoidanceAgent.hpp"

#include "engine/core/World.hpp"

namespace engine {

void AvoidanceAgent::OnEnable() {
    gameObject().world().System<NavigationSystem>().Add(*this);
}

void AvoidanceAgent::OnDisable() {
    // The lookup may return null, in which case removal is skipped.
    if (auto* system = gameObject().world().FindSystem<NavigationSystem>()) system->Remove(*this);
}

}  // namespace engine
