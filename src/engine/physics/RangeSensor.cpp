/*
 * Finds the objects within a radius of its own and keeps them as a list with matching squared
 * distances and the index of the nearest. Enabling registers the sensor with the physics world.
 * Refresh has that world fill its shared nearby_ list, CollectCandidates folds those colliders
 * into one candidate per object through an open-addressed hash table, and Refresh then merges the
 * candidates with the previous list. The getters read only the last refresh's results, so they can
 * name objects that have since moved away.
 */
#include "engine/physics/RangeSensor.hpp"

#include <algorithm>

#include "engine/common/GrowAhead.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

// Room made with each sensor, so that detecting more objects than before seldom allocates during play.
constexpr std::size_t kReservedEntries = 32;

}  // namespace

RangeSensor::RangeSensor() {
    Reserve();
}

// Copies the settings only: what the other sensor has detected stays behind, and this one makes
// its own room.
RangeSensor::RangeSensor(const RangeSensor& other)
    : Behaviour<RangeSensor>(other),
      radius(other.radius),
      detectedLayers(other.detectedLayers),
      detectedTags(other.detectedTags) {
    Reserve();
}

RangeSensor& RangeSensor::operator=(const RangeSensor& other) {
    Behaviour<RangeSensor>::operator=(other);
    radius = other.radius;
    detectedLayers = other.detectedLayers;
    detectedTags = other.detectedTags;
    return *this;
}

// Expects half of the possible count, rounded up, or the highest collider count met so far if that
// is larger. With 100 possible and a lower peak, it expects 50. Nothing happens below 16, or when
// an earlier call already grew for as many.
void RangeSensor::GrowAhead(std::size_t possible) {
    const std::size_t expected = std::max(peak_, (possible + 1) / 2);
    if (expected < kReservedEntries / 2 || expected <= grownFor_) return;
    grownFor_ = expected;
    for (auto* list : {&detected_, &nextDetected_}) engine::GrowAhead(*list, expected);
    for (auto* list : {&sqrDistances_, &nextSqrDistances_}) engine::GrowAhead(*list, expected);
    engine::GrowAhead(candidates_, expected);
    engine::GrowAhead(newcomers_, expected);
    std::size_t size = 8;
    // Four slots per expected entry, rounded up to a power of two: 50 expected gives 256 slots.
    // CollectCandidates asks for two per nearby collider, so that table serves up to 128 before it
    // must grow.
    while (size < expected * 4)
        size *= 2;
    if (tableKeys_.size() < size) {
        tableKeys_.resize(size);
        tableValues_.assign(size, -1);
        candidates_.clear();  // their places were in the smaller table
    }
}

void RangeSensor::Reserve() {
    detected_.reserve(kReservedEntries);
    sqrDistances_.reserve(kReservedEntries);
    nextDetected_.reserve(kReservedEntries);
    nextSqrDistances_.reserve(kReservedEntries);
    candidates_.reserve(kReservedEntries);
    newcomers_.reserve(kReservedEntries);
    // The size must be a power of two, since slots are found by masking with size - 1. A value of
    // -1 marks a free slot, whatever its key holds.
    tableKeys_.resize(kReservedEntries * 2);
    tableValues_.assign(kReservedEntries * 2, -1);
}

void RangeSensor::OnEnable() {
    gameObject().world().System<PhysicsWorld>().Register(*this);
}

void RangeSensor::OnDisable() {
    // The system is looked up rather than required, so disabling still clears the results when
    // there is none to unregister from.
    if (PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
    detected_.clear();
    sqrDistances_.clear();
    nearest_ = -1;
}

// Normally answers from the stored index. If that object is gone it scans the rest, skipping
// deleted ones; on equal distances the earlier entry wins, and null means none is left.
GameObject* RangeSensor::GetNearest() const {
    if (nearest_ >= 0 && static_cast<std::size_t>(nearest_) < detected_.size()) {
        if (GameObject* nearest = detected_[static_cast<std::size_t>(nearest_)].get()) return nearest;
    }
    // The nearest was deleted since the refresh: the nearest of those left.
    GameObject* nearest = nullptr;
    float best = 0.0f;
    for (std::size_t i = 0; i < detected_.size(); ++i) {
        GameObject* object = detected_[i].get();
        if (object != nullptr && (nearest == nullptr || sqrDistances_[i] < best)) {
            nearest = object;
            best = sqrDistances_[i];
        }
    }
    return nearest;
}

bool RangeSensor::IsDetected(const GameObject& object) const {
    for (const Ref<GameObject>& detected : detected_) {
        if (detected == &object) return true;
    }
    return false;
}

bool RangeSensor::TagMatches(const GameObject& object) const {
    // No tags means every object passes; otherwise one matching tag is enough.
    if (detectedTags.empty()) return true;
    for (const std::string& tag : detectedTags) {
        if (object.CompareTag(tag)) return true;
    }
    return false;
}

std::size_t RangeSensor::SlotOf(std::uint32_t objectId) const {
    std::uint32_t h = objectId * 0x9E3779B1u;
    // Folds the high bits into the low ones, because the mask below keeps only the low bits.
    h ^= h >> 16;
    return h & (tableKeys_.size() - 1);
}

// Linear probing with wrap-around, ending at the key or at a free slot. It relies on the table
// never being full, which CollectCandidates ensures by keeping at least twice as many slots as
// nearby colliders.
std::int32_t RangeSensor::FindCandidate(std::uint32_t objectId) const {
    for (std::size_t i = SlotOf(objectId);; i = (i + 1) & (tableKeys_.size() - 1)) {
        if (tableValues_[i] < 0) return -1;
        if (tableKeys_[i] == objectId) return tableValues_[i];
    }
}

void RangeSensor::CollectCandidates(const PhysicsWorld& physics) {
    // Counts colliders before the tag filter and the merging by object, so the peak can exceed the
    // number of objects detected.
    peak_ = std::max(peak_, physics.nearby_.size());
    std::size_t size = 8;
    while (size < physics.nearby_.size() * 2)
        size *= 2;
    if (tableKeys_.size() < size) {
        tableKeys_.resize(size);
        tableValues_.resize(size);
        // A new size changes the mask and so every slot, which makes the old candidates' places
        // useless: the whole table is emptied.
        std::fill(tableValues_.begin(), tableValues_.end(), -1);
    } else {
        // Only the last refresh's entries are set: emptied one by one rather than the whole table.
        for (const Candidate& candidate : candidates_) tableValues_[candidate.slot] = -1;
    }

    const GameObject& self = gameObject();
    // Must follow the emptying above, which reads the slots from these entries.
    candidates_.clear();
    for (const PhysicsWorld::Nearby& near : physics.nearby_) {
        const PhysicsWorld::Proxy& proxy = physics.proxies_[near.proxy];
        Collider* collider = proxy.collider.get();
        if (collider == nullptr) continue;
        GameObject& object = collider->gameObject();
        if (&object == &self || !TagMatches(object)) continue;
        std::size_t slot = SlotOf(proxy.objectId);
        while (tableValues_[slot] >= 0 && tableKeys_[slot] != proxy.objectId)
            slot = (slot + 1) & (tableKeys_.size() - 1);
        if (tableValues_[slot] < 0) {
            tableKeys_[slot] = proxy.objectId;
            tableValues_[slot] = static_cast<std::int32_t>(candidates_.size());
            candidates_.push_back({Ref<GameObject>(object), proxy.serial, near.sqrDistance,
                                   static_cast<std::uint32_t>(slot), false});
            continue;
        }
        // Another collider of an object already found: the object keeps its smallest distance, and
        // on a tie the lower serial. Colliders at 9 and 4 leave one candidate at 4.
        Candidate& known = candidates_[static_cast<std::size_t>(tableValues_[slot])];
        if (near.sqrDistance < known.sqrDistance ||
            (near.sqrDistance == known.sqrDistance && proxy.serial < known.order)) {
            known.sqrDistance = near.sqrDistance;
            known.order = proxy.serial;
        }
    }
}

// Objects still in range keep their relative order from one refresh to the next. If A, B, C were
// detected, B left, and E at 3 and D at 1 arrived, the result is A, C, D, E.
void RangeSensor::Refresh(PhysicsWorld& physics) {
    physics.GatherSphere(transform().position(), radius, detectedLayers, QueryTriggers::Collide, physics.nearby_);
    CollectCandidates(physics);

    // Those seen before keep their places; the rest follow, nearest first. Only the newcomers are sorted.
    nextDetected_.clear();
    nextSqrDistances_.clear();
    nearest_ = -1;
    // nearest_ indexes the list being built, so the comparison reads nextSqrDistances_; after the
    // swap the same index fits detected_. The strict comparison leaves the earlier entry nearest
    // on a tie.
    auto keep = [this](const Candidate& candidate) {
        if (nearest_ < 0 || candidate.sqrDistance < nextSqrDistances_[static_cast<std::size_t>(nearest_)]) {
            nearest_ = static_cast<std::int32_t>(nextDetected_.size());
        }
        nextDetected_.push_back(candidate.object);
        nextSqrDistances_.push_back(candidate.sqrDistance);
    };
    for (const Ref<GameObject>& previous : detected_) {
        const GameObject* object = previous.get();
        if (object == nullptr) continue;
        const std::int32_t found = FindCandidate(object->HandleIndex());
        if (found < 0) continue;
        Candidate& candidate = candidates_[static_cast<std::size_t>(found)];
        if (candidate.kept) continue;
        // Marks the object as placed, so the newcomers' pass leaves it out.
        candidate.kept = true;
        keep(candidate);
    }
    newcomers_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (!candidates_[i].kept) newcomers_.push_back(static_cast<std::uint32_t>(i));
    }
    // Sorts indices, not candidates, so the table's values still point at the right entries. Equal
    // distances fall back to the serial, which keeps the order repeatable although std::sort is
    // not stable.
    std::sort(newcomers_.begin(), newcomers_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Candidate& x = candidates_[a];
        const Candidate& y = candidates_[b];
        return x.sqrDistance != y.sqrDistance ? x.sqrDistance < y.sqrDistance : x.order < y.order;
    });
    for (const std::uint32_t index : newcomers_)
        keep(candidates_[index]);
    // Swapping hands the old buffers to the next refresh, so their capacity is reused.
    detected_.swap(nextDetected_);
    sqrDistances_.swap(nextSqrDistances_);
}

}  // namespace engine
