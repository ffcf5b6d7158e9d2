#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/SpatialGrid.hpp"

namespace engine {

class World;
class Component;
class PathAgent;
class AvoidanceAgent;
class DestinationSetter;

// A component's place in the navigation lists. A copy is not registered anywhere, so a cloned
// component starts unlisted and joins at its own OnEnable.
struct NavigationSlot {
    int index = -1;

    NavigationSlot() = default;
    NavigationSlot(const NavigationSlot&) {}
    NavigationSlot& operator=(const NavigationSlot&) { return *this; }
};

// Moves path agents once a frame, in the navigation phase, on game time. Each step: destination setters
// hand over their targets' positions, agents finish and start their searches and pick a velocity toward
// the end of their path, local avoidance bends those velocities around nearby agents, and agents move.
// Components join while enabled and active (OnEnable) and leave at OnDisable.
class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world);

    void OnPhase(FramePhase phase) override;
    void Shutdown() override;

    std::size_t agentCount() const { return agents_.size(); }

private:
    friend class PathAgent;
    friend class AvoidanceAgent;
    friend class DestinationSetter;

    struct AgentEntry {
        Ref<PathAgent> self;
    };
    struct AvoiderEntry {
        Ref<AvoidanceAgent> self;
        Ref<PathAgent> agent;  // the path agent on the same object, found on first use
    };
    struct SetterEntry {
        Ref<DestinationSetter> self;
        Ref<PathAgent> agent;  // the path agent on the same object, found on first use
    };
    // One avoidance participant in this step, as its neighbours see it.
    struct Body {
        Vector2 position;
        Vector2 last;      // what its agent did in the last step
        float speedLimit;  // how fast its agent may go
        float radius;
        float priority;
        int agent;     // its agent's index, or -1
        bool movable;  // its agent may move it
    };
    // All the neighbour search reads of a body it merely passes over (kept apart and small: most are).
    struct Extent {
        float radius;
        float speedLimit;
    };
    // A body within reach of another in this step, with what separating the two needs.
    struct Neighbour {
        int owner;  // the body whose neighbour this is
        int slot;
        float contact;  // the two radii
        float share;    // of the overlap, for the body whose neighbour this is
    };

    void Add(PathAgent& agent);
    void Remove(PathAgent& agent);
    void Add(AvoidanceAgent& avoider);
    void Remove(AvoidanceAgent& avoider);
    void Add(DestinationSetter& setter);
    void Remove(DestinationSetter& setter);
    template <class Entry, class T>
    void Insert(std::vector<Entry>& list, T& component);
    template <class Entry, class T>
    void Erase(std::vector<Entry>& list, T& component);
    template <class Entry>
    void Unlist(std::vector<Entry>& list);
    // How much of a meeting `body` takes on: the lower priority more; all of it against what cannot move.
    static float Share(const Body& body, const Body& other);
    // The path agent on a component's object, looked up again while there is none.
    static PathAgent* AgentOf(Ref<PathAgent>& cache, const Component& owner);

    void Step(float deltaTime);
    void ApplySetters();
    void PlanAgents(float deltaTime);
    void Avoid(float deltaTime);
    void CollectBodies();
    void SortBodies(float deltaTime);
    void Steer(float deltaTime);
    // Lists the bodies within reach of body `i` at the end of neighbours_; returns how many there are.
    int FindNeighbours(int i, float deltaTime);
    void SeparateOverlaps();
    void MoveAgents(float deltaTime);

    World& world_;
    std::vector<AgentEntry> agents_;
    std::vector<AvoiderEntry> avoiders_;
    std::vector<SetterEntry> setters_;

    // Per-step scratch, kept between steps so that steady play allocates nothing.
    std::vector<Vector3> agentPositions_;  // by agent index
    std::vector<Vector2> agentDesired_;    // by agent index: its desired ground velocity
    std::vector<int> agentBody_;           // by agent index: its body's slot, or -1 without avoidance
    std::vector<Body> collected_;          // in list order
    std::vector<Vector2> bodyPositions_;   // in list order
    std::vector<Body> bodies_;             // in grid order; the indices below are grid slots
    std::vector<Extent> extents_;
    float largestRadius_ = 0.0f;
    float fastest_ = 0.0f;
    // By body, from neighbourStart_[i] to neighbourStart_[i + 1]; only ever grows, so it can be written
    // ahead of the count.
    std::vector<Neighbour> neighbours_;
    std::vector<int> neighbourStart_;
    std::vector<Vector2> steered_;      // by body: its velocity after steering
    std::vector<Vector2> planned_;      // by body: where it ends the step
    std::vector<Vector2> corrections_;  // by body: one round of separation
    std::vector<int> overlaps_;         // one round's overlapping pairs, as indices into neighbours_
    SpatialGrid grid_;
};

}  // namespace engine
