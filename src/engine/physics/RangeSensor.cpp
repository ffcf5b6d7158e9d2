#include "engine/physics/RangeSensor.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

RangeSensor::RangeSensor(const RangeSensor& other)
    : Behaviour<RangeSensor>(other),
      radius(other.radius),
      detectedLayers(other.detectedLayers),
      detectedTags(other.detectedTags) {}

void RangeSensor::OnEnable() {
    gameObject().world().System<PhysicsWorld>().Register(*this);
}

void RangeSensor::OnDisable() {
    if (PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
    detected_.clear();
    sqrDistances_.clear();
}

GameObject* RangeSensor::GetNearest() const {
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
    if (detectedTags.empty()) return true;
    for (const std::string& tag : detectedTags) {
        if (object.CompareTag(tag)) return true;
    }
    return false;
}

void RangeSensor::Refresh(PhysicsWorld& physics) {
    const GameObject& self = gameObject();
    physics.GatherSphere(transform().position(), radius, detectedLayers, QueryTriggers::Collide, physics.nearby_);

    // One candidate per object, at its nearest collider.
    candidates_.clear();
    for (const PhysicsWorld::Nearby& near : physics.nearby_) {
        const PhysicsWorld::Proxy& proxy = physics.proxies_[near.proxy];
        Collider* collider = proxy.collider.get();
        if (collider == nullptr) continue;
        GameObject& object = collider->gameObject();
        if (&object == &self || !TagMatches(object)) continue;
        candidates_.push_back({Ref<GameObject>(object), object.HandleIndex(), proxy.serial, near.sqrDistance, false});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.objectId != b.objectId) return a.objectId < b.objectId;
        return a.sqrDistance != b.sqrDistance ? a.sqrDistance < b.sqrDistance : a.order < b.order;
    });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                  [](const Candidate& a, const Candidate& b) { return a.objectId == b.objectId; }),
                      candidates_.end());

    // Those seen before keep their places; the rest follow, nearest first.
    nextDetected_.clear();
    nextSqrDistances_.clear();
    for (const Ref<GameObject>& previous : detected_) {
        const GameObject* object = previous.get();
        if (object == nullptr) continue;
        const auto it = std::lower_bound(candidates_.begin(), candidates_.end(), object->HandleIndex(),
                                         [](const Candidate& c, std::uint32_t id) { return c.objectId < id; });
        if (it == candidates_.end() || it->objectId != object->HandleIndex() || it->kept) continue;
        it->kept = true;
        nextDetected_.push_back(it->object);
        nextSqrDistances_.push_back(it->sqrDistance);
    }
    newcomers_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (!candidates_[i].kept) newcomers_.push_back(static_cast<std::uint32_t>(i));
    }
    std::sort(newcomers_.begin(), newcomers_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Candidate& x = candidates_[a];
        const Candidate& y = candidates_[b];
        return x.sqrDistance != y.sqrDistance ? x.sqrDistance < y.sqrDistance : x.order < y.order;
    });
    for (const std::uint32_t index : newcomers_) {
        nextDetected_.push_back(candidates_[index].object);
        nextSqrDistances_.push_back(candidates_[index].sqrDistance);
    }
    detected_.swap(nextDetected_);
    sqrDistances_.swap(nextSqrDistances_);
}

}  // namespace engine
