#include "engine/nav/PathAgent.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

void PathAgent::OnEnable() {
    gameObject().world().System<NavigationSystem>().Add(*this);
}

void PathAgent::OnDisable() {
    if (auto* system = gameObject().world().FindSystem<NavigationSystem>()) system->Remove(*this);
    // The path is not kept while off: after enabling, the agent reports nothing until it has searched again.
    hasPath_ = false;
    pending_ = false;
    pathEnd_ = kNoDestination;
    velocity_ = Vector3(0.0f);
    desiredVelocity_ = Vector3(0.0f);
}

void PathAgent::SearchPath() {
    pending_ = true;
    requested_ = destination;
}

void PathAgent::Teleport(const Vector3& position) {
    transform().SetPosition(position);
    velocity_ = Vector3(0.0f);
}

float PathAgent::GroundDistance(const Vector3& point) const {
    const Vector3 here = transform().position();
    return Magnitude(Vector2(point.x - here.x, point.z - here.z));
}

bool PathAgent::reachedEndOfPath() const {
    return hasPath() && GroundDistance(pathEnd_) <= endReachedDistance;
}

bool PathAgent::reachedDestination() const {
    // A destination set since the last search counts, so a chaser at its target reads as arrived.
    return hasPath() && GroundDistance(destination) <= endReachedDistance;
}

float PathAgent::remainingDistance() const {
    return hasPath() ? GroundDistance(pathEnd_) : kInfinity;
}

}  // namespace engine
