#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tween/TweenHandle.hpp"

// An orbiting companion beside the mage, one per kind: it bobs, and at each period acts by its kind (a
// dash at an enemy, a heal, the barrier, a light ray; the drain works through kills). The record's level
// of its kind shortens the period, down to `minAttackTimer`.
class Orbit final : public engine::Behaviour<Orbit> {
public:
    // Indexes `SaveManager::orbits`, `SaveManager::orbitLevel` and `Player::orbits`.
    enum class AttackType { BodyAttack = 0, Healer = 1, Barrier = 2, DrainHP = 3, LightRay = 4 };

    AttackType attackType = AttackType::BodyAttack;
    engine::Ref<engine::RangeSensor> rangeSensor;
    float fixedAttackTimer = 0.0f;
    float attackTimer = 0.0f;
    float tempY = 0.0f;  // bob clock
    std::vector<engine::Ref<engine::GameObject>> enemies;
    // Room kept for the enemies one look may list (the pools' cap and then some), so a look allocates nothing.
    static constexpr std::size_t kEnemiesRoom = 512;
    engine::Ref<engine::GameObject> particle;  // the first child
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::TweenHandle moveTween;
    engine::Vector3 originalPosition{0.0f};  // local, at creation
    float speed = 1.0f;                      // bob rate
    bool attacking = false;
    // However high the level climbs, a period never gets shorter than this.
    float minAttackTimer = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The mage calls it when a hit breaks the barrier: the Barrier orbit re-arms a full period later.
    void RefreshAttackTimer();
    // The record's level of this orbit's kind, never below 0.
    int Level() const;
    // `fixedAttackTimer` shortened by the level, kept at `minAttackTimer` or longer.
    float Period() const;

private:
    void Act();
    void Bob();
    // Draws one of the detected enemies; null when none is left.
    const engine::GameObject* DrawEnemy();
    void Dash(const engine::Vector3& point);
    void EndDash();
    void ShowHit(bool shown);

    std::uint32_t life_ = 0;
};
