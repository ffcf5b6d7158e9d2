#include "engine/nav/NavigationSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"

namespace engine {
namespace {

// Bodies start giving way this far beyond touching, as a fraction of the sum of their radii.
constexpr float kAvoidanceSkin = 0.5f;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector2 Ground(const Vector3& v) {
    return Vector2(v.x, v.z);
}

// maxSpeed made safe: not negative, and capped so that an unbounded setting cannot make infinities.
float SpeedLimit(const PathAgent& agent) {
    constexpr float kSpeedCap = 1.0e6f;
    return agent.maxSpeed > 0.0f ? std::min(agent.maxSpeed, kSpeedCap) : 0.0f;
}

// Turns about world up toward the ground direction `heading`, by at most maxDegrees.
void TurnToward(Transform& transform, Vector2 heading, float maxDegrees) {
    const Vector2 facing = Ground(transform.forward());
    if (SqrMagnitude(facing) < 1e-10f) return;  // looking straight up or down: no heading to turn
    // Signed yaw from facing to heading; positive turns +z toward +x.
    const float between = std::atan2(facing.y * heading.x - facing.x * heading.y, Dot(facing, heading)) * kRad2Deg;
    const float turn = Clamp(between, -maxDegrees, maxDegrees);
    if (turn != 0.0f) transform.SetRotation(AngleAxis(turn, kWorldUp) * transform.rotation());
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

template <class Entry, class T>
void NavigationSystem::Insert(std::vector<Entry>& list, T& component) {
    if (component.slot_.index >= 0) return;
    component.slot_.index = static_cast<int>(list.size());
    Entry entry;
    entry.self = Ref<T>(component);
    list.push_back(entry);
}

template <class Entry, class T>
void NavigationSystem::Erase(std::vector<Entry>& list, T& component) {
    const int index = component.slot_.index;
    component.slot_.index = -1;
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index].self.get() != &component) return;
    // Swap with the last: order only has to be the same for the same history, which it is.
    list[index] = list.back();
    list.pop_back();
    if (index < static_cast<int>(list.size())) {
        if (T* moved = list[index].self.get()) moved->slot_.index = index;
    }
}

template <class Entry>
void NavigationSystem::Unlist(std::vector<Entry>& list) {
    for (Entry& entry : list) {
        if (auto* component = entry.self.get()) component->slot_.index = -1;
    }
    list.clear();
}

void NavigationSystem::Add(PathAgent& agent) {
    Insert(agents_, agent);
}
void NavigationSystem::Remove(PathAgent& agent) {
    Erase(agents_, agent);
}
void NavigationSystem::Add(AvoidanceAgent& avoider) {
    Insert(avoiders_, avoider);
}
void NavigationSystem::Remove(AvoidanceAgent& avoider) {
    Erase(avoiders_, avoider);
}
void NavigationSystem::Add(DestinationSetter& setter) {
    Insert(setters_, setter);
}
void NavigationSystem::Remove(DestinationSetter& setter) {
    Erase(setters_, setter);
}

void NavigationSystem::Shutdown() {
    Unlist(agents_);
    Unlist(avoiders_);
    Unlist(setters_);
}

PathAgent* NavigationSystem::AgentOf(Ref<PathAgent>& cache, const Component& owner) {
    PathAgent* agent = cache.get();
    if (agent == nullptr) {
        agent = owner.GetComponent<PathAgent>();
        cache = Ref<PathAgent>(agent);
    }
    return agent;
}

float NavigationSystem::Share(const Body& body, const Body& other) {
    if (!other.movable) return 1.0f;
    const float sum = body.priority + other.priority;
    return sum > 0.0f ? other.priority / sum : 0.5f;
}

void NavigationSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Navigation) Step(world_.clock().deltaTime);
}

void NavigationSystem::Step(float deltaTime) {
    ApplySetters();
    PlanAgents(deltaTime);
    Avoid(deltaTime);
    MoveAgents(deltaTime);
}

void NavigationSystem::ApplySetters() {
    for (SetterEntry& entry : setters_) {
        DestinationSetter* setter = entry.self.get();
        if (setter == nullptr) continue;
        const Transform* target = setter->target.get();
        if (target == nullptr) continue;
        if (PathAgent* agent = AgentOf(entry.agent, *setter)) agent->destination = target->position();
    }
}

void NavigationSystem::PlanAgents(float deltaTime) {
    agentPositions_.resize(agents_.size());
    agentDesired_.resize(agents_.size());
    agentBody_.assign(agents_.size(), -1);
    for (std::size_t a = 0; a < agents_.size(); ++a) {
        PathAgent* agent = agents_[a].self.get();
        if (agent == nullptr) continue;
        const Vector3 position = agent->transform().position();
        agentPositions_[a] = position;

        // A search asked for before this step is done now.
        if (agent->pending_) {
            agent->pending_ = false;
            agent->hasPath_ = IsFinite(agent->requested_);
            agent->pathEnd_ = agent->hasPath_ ? agent->requested_ : kNoDestination;
        }
        const bool destinationMoved = !agent->hasPath_ || agent->pathEnd_ != agent->destination;
        if (agent->canSearch && destinationMoved && IsFinite(agent->destination)) agent->SearchPath();

        Vector3 desired(0.0f);
        if (agent->hasPath_ && !agent->isStopped) {
            const Vector2 toEnd = Ground(agent->pathEnd_) - Ground(position);
            const float distance = Magnitude(toEnd);
            if (distance > agent->endReachedDistance && distance > 0.0f) {
                float speed = SpeedLimit(*agent);
                // Never past the end of the path within one step.
                if (deltaTime > 0.0f) speed = std::min(speed, distance / deltaTime);
                const Vector2 velocity = toEnd * (speed / distance);
                desired = Vector3(velocity.x, 0.0f, velocity.y);
            }
        }
        agent->desiredVelocity_ = desired;
        agentDesired_[a] = Ground(desired);
    }
}

void NavigationSystem::Avoid(float deltaTime) {
    CollectBodies();
    if (collected_.empty() || deltaTime <= 0.0f) return;
    SortBodies(deltaTime);
    Steer(deltaTime);
    SeparateOverlaps();
}

void NavigationSystem::CollectBodies() {
    collected_.clear();
    collectedAgent_.clear();
    bodyPositions_.clear();
    largestRadius_ = 0.0f;
    fastest_ = 0.0f;
    for (AvoiderEntry& entry : avoiders_) {
        const AvoidanceAgent* avoider = entry.self.get();
        if (avoider == nullptr) continue;
        const PathAgent* agent = AgentOf(entry.agent, *avoider);
        const int a = agent != nullptr ? agent->slot_.index : -1;  // listed only while enabled
        if (a >= 0 && agentBody_[a] >= 0) continue;                // one body per agent
        Body body;
        body.position = a >= 0 ? Ground(agentPositions_[a]) : Ground(avoider->transform().position());
        body.movable = a >= 0 && agent->canMove;
        body.last = body.movable ? Ground(agent->velocity_) : Vector2(0.0f);
        body.speedLimit = body.movable ? SpeedLimit(*agent) : 0.0f;
        body.radius = avoider->radius > 0.0f ? avoider->radius : 0.0f;
        body.priority = avoider->priority > 0.0f ? std::min(avoider->priority, 1.0f) : 0.0f;
        if (a >= 0) agentBody_[a] = static_cast<int>(collected_.size());
        collected_.push_back(body);
        collectedAgent_.push_back(a);
        bodyPositions_.push_back(body.position);
        largestRadius_ = std::max(largestRadius_, body.radius);
        fastest_ = std::max(fastest_, body.speedLimit);
    }
}

// Puts the bodies in grid order, so that neighbours sit close together in memory.
void NavigationSystem::SortBodies(float deltaTime) {
    // Whatever can touch by the end of the step, or is within the skin now, falls in neighbouring cells.
    const float cell =
        std::max(2.0f * largestRadius_ * (1.0f + kAvoidanceSkin), 2.0f * largestRadius_ + 2.0f * fastest_ * deltaTime);
    grid_.Build(bodyPositions_, cell);
    bodies_.resize(collected_.size());
    bodyAgent_.resize(collected_.size());
    for (int slot = 0; slot < grid_.size(); ++slot) {
        const int source = grid_.Source(slot);
        const int agent = collectedAgent_[source];
        bodies_[slot] = collected_[source];
        bodyAgent_[slot] = agent;
        if (agent >= 0) agentBody_[agent] = slot;
    }
}

// Each body turns its own approach toward a neighbour into a slide along it: fully at contact, fading out to
// the edge of the skin. A neighbour walking away leaves room, so queues keep moving. Every body reads the
// others as they stood at the start of the step.
void NavigationSystem::Steer(float deltaTime) {
    const int count = static_cast<int>(bodies_.size());
    neighbours_.clear();
    neighbourStart_.resize(count + 1);
    planned_.resize(count);
    for (int i = 0; i < count; ++i) {
        const Body& body = bodies_[i];
        neighbourStart_[i] = static_cast<int>(neighbours_.size());
        planned_[i] = body.position;
        if (!body.movable) continue;
        Vector2 velocity = agentDesired_[bodyAgent_[i]];  // a movable body has an agent
        if (body.radius > 0.0f) {
            const float query = std::max((body.radius + largestRadius_) * (1.0f + kAvoidanceSkin),
                                         body.radius + largestRadius_ + (body.speedLimit + fastest_) * deltaTime);
            grid_.ForEachWithin(body.position, query, [&](int j) {
                if (j == i) return;
                const Body& other = bodies_[j];
                const float contact = body.radius + other.radius;
                const float reach = contact * (1.0f + kAvoidanceSkin);
                const float range = std::max(reach, contact + (body.speedLimit + other.speedLimit) * deltaTime);
                const Vector2 away = body.position - other.position;
                const float distanceSq = SqrMagnitude(away);
                if (distanceSq >= range * range) return;
                neighbours_.push_back(j);
                const float distance = std::sqrt(distanceSq);
                if (distance >= reach || distance < 1e-5f) return;
                const Vector2 normal = away / distance;
                const float closing = Dot(velocity, normal) - std::min(0.0f, Dot(other.last, normal));
                if (closing >= 0.0f) return;
                const float depth = Clamp01((reach - distance) / (reach - contact));
                velocity -= normal * (closing * depth * std::min(1.0f, 2.0f * Share(body, other)));
            });
        }
        planned_[i] = body.position + ClampMagnitude(velocity, body.speedLimit) * deltaTime;
    }
    neighbourStart_[count] = static_cast<int>(neighbours_.size());
}

// Where the planned ends still overlap, each body steps out of its share of the overlap; a few rounds settle
// a crowd. A body never jumps more than its radius in one round.
void NavigationSystem::SeparateOverlaps() {
    constexpr int kRounds = 3;
    const int count = static_cast<int>(bodies_.size());
    corrections_.resize(count);
    for (int round = 0; round < kRounds; ++round) {
        bool overlapping = false;
        for (int i = 0; i < count; ++i) {
            const Body& body = bodies_[i];
            Vector2 correction(0.0f);
            for (int k = neighbourStart_[i]; k < neighbourStart_[i + 1]; ++k) {
                const int j = neighbours_[k];
                const Body& other = bodies_[j];
                const float contact = body.radius + other.radius;
                const Vector2 away = planned_[i] - planned_[j];
                const float distanceSq = SqrMagnitude(away);
                if (distanceSq >= contact * contact) continue;
                const float distance = std::sqrt(distanceSq);
                // Two bodies on the same spot part along x, the earlier one toward +x.
                const Vector2 normal = distance > 1e-5f ? away / distance : Vector2(j > i ? 1.0f : -1.0f, 0.0f);
                correction += normal * ((contact - distance) * Share(body, other));
            }
            corrections_[i] = ClampMagnitude(correction, body.radius);
            overlapping = overlapping || correction != Vector2(0.0f);
        }
        if (!overlapping) break;
        for (int i = 0; i < count; ++i) {
            planned_[i] += corrections_[i];
        }
    }
}

void NavigationSystem::MoveAgents(float deltaTime) {
    for (std::size_t a = 0; a < agents_.size(); ++a) {
        PathAgent* agent = agents_[a].self.get();
        if (agent == nullptr) continue;
        if (!agent->canMove || deltaTime <= 0.0f) {
            agent->velocity_ = Vector3(0.0f);
            continue;
        }
        const int body = agentBody_[a];
        const Vector3 from = agentPositions_[a];
        const Vector2 step = body >= 0 ? planned_[body] - Ground(from) : Ground(agent->desiredVelocity_) * deltaTime;
        agent->velocity_ = Vector3(step.x, 0.0f, step.y) / deltaTime;
        if (step == Vector2(0.0f)) continue;

        Transform& transform = agent->transform();
        transform.SetPosition(from + Vector3(step.x, 0.0f, step.y));
        // A nudge of under a millimetre a second is no heading.
        if (agent->enableRotation && agent->rotationSpeed > 0.0f && SqrMagnitude(agent->velocity_) > 1e-6f) {
            TurnToward(transform, step, agent->rotationSpeed * deltaTime);
        }
    }
}

}  // namespace engine
