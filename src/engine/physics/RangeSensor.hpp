#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/common/ActiveList.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/LayerTable.hpp"

namespace engine {

class PhysicsWorld;

// Lists the active objects near it: those with an enabled collider on a detected layer (and, when tags
// are given, with one of those tags) whose nearest point lies within `radius` of the sensor's position.
// Its own object is never listed. Refreshed once a frame in the sensor phase; objects keep the place in
// the list where they were first seen, newcomers join at the end nearest first.
class RangeSensor final : public Behaviour<RangeSensor> {
public:
    RangeSensor();
    RangeSensor(const RangeSensor& other);  // copies the settings, not what was detected
    RangeSensor& operator=(const RangeSensor& other);  // the same

    void OnEnable() override;
    void OnDisable() override;  // forgets what it saw
    void VisitRefs(RefVisitor& visit) override { visit.Each(detected_); }

    // As of the last refresh; an entry reads null if its object was deleted since.
    const std::vector<Ref<GameObject>>& DetectedObjects() const { return detected_; }
    // Nearest at the last refresh (the earlier detected on a tie), or null; no search unless it was deleted.
    GameObject* GetNearest() const;
    bool IsDetected(const GameObject& object) const;

    float radius = 10.0f;
    std::uint32_t detectedLayers = kAllLayers;
    std::vector<std::string> detectedTags;  // empty: any tag

private:
    friend class ActiveList<RangeSensor>;
    friend class PhysicsWorld;

    struct Candidate {
        Ref<GameObject> object;
        std::uint64_t order = 0;  // the collider's registration, for ties
        float sqrDistance = 0.0f;
        std::uint32_t slot = 0;  // in the table
        bool kept = false;
    };

    void Reserve();
    // Between frames: room for twice the most colliders one refresh has looked at, and for `possible`.
    void GrowAhead(std::size_t possible);
    void Refresh(PhysicsWorld& physics);
    bool TagMatches(const GameObject& object) const;
    // One candidate per object, at its nearest collider.
    void CollectCandidates(const PhysicsWorld& physics);
    // The candidate of the object in handle slot `objectId`, or -1.
    std::int32_t FindCandidate(std::uint32_t objectId) const;
    std::size_t SlotOf(std::uint32_t objectId) const;

    std::size_t peak_ = 0;  // the most colliders one refresh looked at
    std::size_t grownFor_ = 0;  // the lists have room for this many already
    std::vector<Ref<GameObject>> detected_;
    std::vector<float> sqrDistances_;
    std::int32_t nearest_ = -1;  // in detected_, as of the refresh
    std::vector<Ref<GameObject>> nextDetected_;
    std::vector<float> nextSqrDistances_;
    std::vector<Candidate> candidates_;
    // Open addressing from an object's handle slot to its candidate, sized to twice the candidates.
    std::vector<std::uint32_t> tableKeys_;
    std::vector<std::int32_t> tableValues_;
    std::vector<std::uint32_t> newcomers_;  // indexes into candidates_
    ActiveSlot activeSlot_;                 // place in the physics world's sensor list
};

}  // namespace engine
