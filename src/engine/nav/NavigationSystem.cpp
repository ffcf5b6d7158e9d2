#include "engine/nav/NavigationSystem.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// Branch-free choices for the pair loops: avoidance tests in a crowd come out either way about as often, so
// a branch on them is mispredicted all the time, and worse the larger the crowd (a small one repeats
// closely enough from frame to frame for the predictor to learn it). Each gives exactly what the plain
// comparison would.
std::uint32_t Mask(bool keep) {
    return 0u - static_cast<std::uint32_t>(keep);
}
// a where `first` holds, else b.
float Choose(bool first, float a, float b) {
    const std::uint32_t mask = Mask(first);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}
Vector2 Choose(bool first, Vector2 a, Vector2 b) {
    return Vector2(Choose(first, a.x, b.x), Choose(first, a.y, b.y));
}
// `value` where `keep` holds, else +0: adding or subtracting that changes nothing, so a sum comes out as if
// the term had been skipped.
float KeepIf(bool keep, float value) {
    return Choose(keep, value, 0.0f);
}
Vector2 KeepIf(bool keep, Vector2 value) {
    return Choose(keep, value, Vector2(0.0f));
}
// Clamp01 and std::min(1, value), without branches.
float Clamp01Unbranched(float value) {
    return Choose(value < 0.0f, 0.0f, Choose(value > 1.0f, 1.0f, value));
}
float AtMostOne(float value) {
    return Choose(value < 1.0f, value, 1.0f);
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

// Room for a crowd this large is made with the world, so a crowd growing during play does not allocate;
// beyond it the lists grow as usual.
constexpr std::size_t kReservedAgents = 512;
constexpr std::size_t kReservedNeighbours = 8;  // per body

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    grid_.Reserve(kReservedAgents);
    agentPositions_.reserve(kReservedAgents);
    agents_.reserve(kReservedAgents);
    avoiders_.reserve(kReservedAgents);
    setters_.reserve(kReservedAgents);
    agentDesired_.reserve(kReservedAgents);
    agentBody_.reserve(kReservedAgents);
    collected_.reserve(kReservedAgents);
    bodyPositions_.reserve(kReservedAgents);
    bodies_.reserve(kReservedAgents);
    extents_.reserve(kReservedAgents);
    neighbours_.reserve(kReservedAgents * kReservedNeighbours);
    neighbourStart_.reserve(kReservedAgents + 1);
    steered_.reserve(kReservedAgents);
    planned_.reserve(kReservedAgents);
    corrections_.reserve(kReservedAgents);
    overlaps_.reserve(kReservedAgents * kReservedNeighbours);
}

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
    const float sum = body.priority + other.priority;
    return Choose(other.movable, Choose(sum > 0.0f, other.priority / sum, 0.5f), 1.0f);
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
        body.agent = a;
        if (a >= 0) agentBody_[a] = static_cast<int>(collected_.size());
        collected_.push_back(body);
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
    extents_.resize(collected_.size());
    for (int slot = 0; slot < grid_.size(); ++slot) {
        const Body& body = collected_[grid_.Source(slot)];
        bodies_[slot] = body;
        extents_[slot] = Extent{body.radius, body.speedLimit};
        if (body.agent >= 0) agentBody_[body.agent] = slot;
    }
}

// The search tests every body in the cells around body i without branching on the outcome: each is written
// after the last one found and kept by moving the count past it.
int NavigationSystem::FindNeighbours(int i, float deltaTime) {
    const Body& body = bodies_[i];
    SpatialGrid::Run runs[SpatialGrid::kMaxRuns];
    const int runCount = grid_.RunsNear(i, runs);
    std::size_t room = static_cast<std::size_t>(neighbourStart_[i]);
    for (int r = 0; r < runCount; ++r)
        room += runs[r].end - runs[r].begin;
    if (neighbours_.size() < room) neighbours_.resize(room);

    Neighbour* const out = neighbours_.data();
    const Extent* const extents = extents_.data();
    const bool checkCells = grid_.mayWrap();
    const int first = neighbourStart_[i];
    int count = first;
    for (int r = 0; r < runCount; ++r) {
        for (int j = static_cast<int>(runs[r].begin); j < static_cast<int>(runs[r].end); ++j) {
            const Extent other = extents[j];
            const float contact = body.radius + other.radius;
            const float reach = contact * (1.0f + kAvoidanceSkin);
            const float range = std::max(reach, contact + (body.speedLimit + other.speedLimit) * deltaTime);
            const float distanceSq = SqrMagnitude(body.position - grid_.Position(j));
            out[count].owner = i;
            out[count].slot = j;
            // In range (so not NaN), not itself, and not from a far cell that wrapped onto the same bucket.
            count += static_cast<int>(distanceSq < range * range) & static_cast<int>(j != i) &
                     static_cast<int>(!checkCells || grid_.Near(i, j));
        }
    }
    return count - first;
}

// Each body turns its own approach toward a neighbour into a slide along it: fully at contact, fading out to
// the edge of the skin. A neighbour walking away leaves room, so queues keep moving. Every body reads the
// others as they stood at the start of the step. The pairs are walked in one run, each body's in its own order.
void NavigationSystem::Steer(float deltaTime) {
    const int count = static_cast<int>(bodies_.size());
    neighbourStart_.resize(count + 1);
    neighbourStart_[0] = 0;
    steered_.resize(count);
    for (int i = 0; i < count; ++i) {
        const Body& body = bodies_[i];
        int found = 0;
        if (body.movable) {
            steered_[i] = agentDesired_[body.agent];  // a movable body has an agent
            if (body.radius > 0.0f) found = FindNeighbours(i, deltaTime);
        }
        neighbourStart_[i + 1] = neighbourStart_[i] + found;
    }

    const int pairs = neighbourStart_[count];
    Neighbour* const neighbours = neighbours_.data();
    const Body* const bodies = bodies_.data();
    Vector2* const steered = steered_.data();
    Vector2 velocity(0.0f);
    int owner = -1;
    for (int k = 0; k < pairs; ++k) {
        Neighbour& neighbour = neighbours[k];
        const int i = neighbour.owner;
        const Body& body = bodies[i];
        const Body& other = bodies[neighbour.slot];
        const float contact = body.radius + other.radius;
        const float reach = contact * (1.0f + kAvoidanceSkin);
        neighbour.contact = contact;
        neighbour.share = Share(body, other);
        velocity = Choose(i == owner, velocity, steered[i]);
        owner = i;
        const Vector2 away = body.position - other.position;
        const float distance = std::sqrt(SqrMagnitude(away));  // in range, so finite
        const Vector2 normal = away / distance;
        const float leaving = Dot(other.last, normal);
        const float closing = Dot(velocity, normal) - KeepIf(leaving < 0.0f, leaving);  // less what it leaves free
        const float depth = Clamp01Unbranched((reach - distance) / (reach - contact));
        // Only within the skin, off the same spot, and closing in.
        const bool steers = !(distance >= reach) & !(distance < 1e-5f) & !(closing >= 0.0f);
        velocity -= KeepIf(steers, normal * (closing * depth * AtMostOne(2.0f * neighbour.share)));
        steered[i] = velocity;
    }

    planned_.resize(count);
    for (int i = 0; i < count; ++i) {
        const Body& body = bodies_[i];
        planned_[i] = body.position;
        if (body.movable) planned_[i] += ClampMagnitude(steered_[i], body.speedLimit) * deltaTime;
    }
}

// Where the planned ends still overlap, each body steps out of its share of the overlap; a few rounds settle
// a crowd. A body never jumps more than its radius in one round. A round first lists the pairs that overlap,
// then pushes along those only, summing each body's in its own order.
void NavigationSystem::SeparateOverlaps() {
    constexpr int kRounds = 3;
    const int count = static_cast<int>(bodies_.size());
    const int pairs = neighbourStart_[count];
    const Neighbour* const neighbours = neighbours_.data();
    if (overlaps_.size() < static_cast<std::size_t>(pairs)) overlaps_.resize(pairs);
    int* const overlaps = overlaps_.data();
    corrections_.resize(count);
    for (int round = 0; round < kRounds; ++round) {
        const Vector2* const planned = planned_.data();
        int overlapCount = 0;
        for (int k = 0; k < pairs; ++k) {
            const Neighbour& neighbour = neighbours[k];
            const float distanceSq = SqrMagnitude(planned[neighbour.owner] - planned[neighbour.slot]);
            overlaps[overlapCount] = k;
            overlapCount += static_cast<int>(!(distanceSq >= neighbour.contact * neighbour.contact));
        }
        if (overlapCount == 0) break;

        std::fill(corrections_.begin(), corrections_.end(), Vector2(0.0f));
        Vector2* const corrections = corrections_.data();
        Vector2 correction(0.0f);
        int owner = -1;
        for (int h = 0; h < overlapCount; ++h) {
            const Neighbour& neighbour = neighbours[overlaps[h]];
            const int i = neighbour.owner;
            const int j = neighbour.slot;
            const Vector2 away = planned[i] - planned[j];
            const float distance = std::sqrt(SqrMagnitude(away));
            // Two bodies on the same spot part along x, the earlier one toward +x.
            const Vector2 normal =
                Choose(distance > 1e-5f, away / distance, Vector2(static_cast<float>(2 * (j > i) - 1), 0.0f));
            correction = KeepIf(i == owner, correction) + normal * ((neighbour.contact - distance) * neighbour.share);
            owner = i;
            corrections[i] = correction;
        }
        bool overlapping = false;
        for (int i = 0; i < count; ++i) {
            overlapping = overlapping || corrections_[i] != Vector2(0.0f);
            corrections_[i] = ClampMagnitude(corrections_[i], extents_[i].radius);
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
