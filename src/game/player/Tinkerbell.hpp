#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/RangeSensor.hpp"

// The small flying companion: circles the mage, bobs up and down, and every `attackDelay` shoots at an
// enemy drawn from those its sensor sees. It is a pool member; each switch-on is a new life.
class Tinkerbell final : public engine::Behaviour<Tinkerbell> {
public:
    engine::Ref<engine::Transform> firePoint;
    float speed = 0.0f;  // degrees per second around the mage
    float attackDelay = 0.0f;
    float attackTimer = 0.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RangeSensor> rangeSensor;
    std::vector<engine::Ref<engine::GameObject>> enemies;
    // Room kept for the enemies one look may list (the pools' cap and then some), so a look allocates nothing.
    static constexpr std::size_t kEnemiesRoom = 512;
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The "Shoot" event of the shot clip.
    void Shoot();

private:
    void Bob();

    std::uint32_t life_ = 0;
};
