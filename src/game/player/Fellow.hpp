#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/tween/TweenHandle.hpp"

class EnemyAttack;

// A ground companion, the knight or the archer: it roams near the mage, strikes the nearest enemy its sensor
// sees, takes enemy blows and comes back beside the mage 30 real seconds after it falls. The knight and
// archer are clones the run reset destroys; every timer they start holds a Ref and dies with them.
class Fellow final : public engine::Behaviour<Fellow> {
public:
    enum class Job { Knight = 0, Archer = 1 };

    Job job = Job::Knight;
    bool isAlive = true;
    float radius = 20.0f;  // roaming radius around the mage
    engine::Ref<engine::PathAgent> ai;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Ref<engine::DestinationSetter> destinationSetter;
    float attackRange = 0.0f;  // the agent's stopping distance and the squared distance a strike reaches
    float fixedAttackDealy = 0.0f;
    float currentHp = 0.0f;
    float fullHp = 0.0f;
    int attackPower = 0;  // damage of each hit, read through the scene registry
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Animator> ani;
    float sleepTimer = 5.0f;
    float attackDealy = 0.0f;
    engine::Ref<engine::GameObject> sleep;        // the archer's sleep effect
    engine::Ref<engine::GameObject> magicCircle;  // the archer's shot
    engine::Ref<engine::CapsuleCollider> swordCollider;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::MeshRenderer> hatRenderer;
    bool stun = false;
    engine::Ref<engine::Transform> continuosAttackTransform;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void Damage(const EnemyAttack& enemyAttack);
    void Die();
    // "Shoot", "StartAttack" and "EndAttack" of the strike clips.
    void AniEvent(std::string_view name);
    // Both materials take the colour at once and turn white again after `duration` real seconds.
    void ChangeBodyColor(engine::Color color, float duration);

private:
    void Roam();
    void Engage(engine::GameObject& enemy);
    void WakeUp();
    void Stun();
    void ArmContinuousCheck(const EnemyAttack& enemyAttack);
    void CheckContinuousAttack();
    void Revive();
    void CloseBlows();
    // A real-time call that ends with this companion.
    engine::TweenHandle AfterRealSeconds(float seconds, void (*step)(Fellow&));

    // One pending revival and one pending re-check: a newer fall or hit replaces the older one.
    engine::TweenHandle revival_;
    engine::TweenHandle continuousCheck_;
};
