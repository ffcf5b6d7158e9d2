#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/NavigationSystem.hpp"

namespace engine {

// No destination: every coordinate infinite.
inline constexpr Vector3 kNoDestination{kInfinity, kInfinity, kInfinity};

// Walks its object over the ground plane toward `destination`, at up to `maxSpeed` units per second of game
// time. The field is open, so a path is the straight line to where the destination was when the search
// was made; the agent keeps its height. Searches finish at the next navigation step: `pathPending` reads
// true from the request until then. With `canSearch` the agent searches by itself whenever its destination
// has moved away from the end of its path, so a chaser's path ends where its target was one step ago.
// Arrival is measured on the ground plane, within `endReachedDistance`; the agent stops as soon as it is
// that close to the end of its path and never walks past that end. A disabled agent (its flag or its
// object) does not move and reports no path and no arrival; its path is dropped, so after enabling it
// searches again.
class PathAgent final : public Behaviour<PathAgent> {
public:
    bool canMove = true;    // false: holds its place but still searches and reports
    bool canSearch = true;  // searches by itself when the destination moves
    float maxSpeed = 1.0f;
    float endReachedDistance = 0.2f;
    bool enableRotation = true;
    float rotationSpeed = 360.0f;  // degrees per second, turning about world up to face its velocity
    Vector3 destination = kNoDestination;
    bool isStopped = false;  // stands still (no desired velocity) but keeps searching and reporting

    void OnEnable() override;
    void OnDisable() override;

    // Asks for a path to the current destination; it is there at the next navigation step.
    void SearchPath();
    // Moves the object there at once; path and destination stay.
    void Teleport(const Vector3& position);

    bool pathPending() const { return pending_; }
    bool hasPath() const { return hasPath_ && isActiveAndEnabled(); }
    // Within endReachedDistance of the end of its path.
    bool reachedEndOfPath() const;
    // Within endReachedDistance of the destination itself (which may have moved since the last search).
    bool reachedDestination() const;
    // Ground distance to the end of the path; infinite without a path.
    float remainingDistance() const;
    // What the agent did in the last step (ground plane, per second of game time); zero while it may not move.
    Vector3 velocity() const { return velocity_; }
    // What it wanted before avoidance.
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    // Where the current path ends.
    Vector3 endOfPath() const { return pathEnd_; }

private:
    friend class NavigationSystem;

    // Ground distance from the agent to a point.
    float GroundDistance(const Vector3& point) const;

    Vector3 pathEnd_ = kNoDestination;
    Vector3 requested_ = kNoDestination;  // destination of the pending search
    Vector3 velocity_{0.0f};
    Vector3 desiredVelocity_{0.0f};
    bool hasPath_ = false;
    bool pending_ = false;
    NavigationSlot slot_;
};

}  // namespace engine
