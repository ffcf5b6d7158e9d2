#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/enemies/Creature.hpp"
#include "game/enemies/EnemyAttack.hpp"

// The bee and the wolf: pooled creatures that chase the nearest sensed target once it is near enough,
// stop at it, face it and claw or bite it on a steady beat.
class ChasingCreature : public Creature {
public:
    int fullHp = 0;
    float attackTimer = 0.0f;
    float attackDelay = 0.0f;
    float moveSpeed = 0.0f;
    engine::Ref<engine::DestinationSetter> aIDestination;
    engine::Ref<engine::AvoidanceAgent> rVO;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Ref<EnemyAttack> enemyAttack;  // on the claw or bite object, which the clip's events switch

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    // A squared distance: the creature engages inside it.
    virtual float EngageDistance() const = 0;
    virtual float Height() const = 0;
    virtual std::string_view MoveBool() const = 0;
    virtual std::string_view AttackTrigger() const = 0;

    engine::Material* BodyMaterial() const override;
    void CloseAttack() override;
    void StopAvoiding() override;

private:
    void ChaseAndAttack();
};

class CommonBee final : public engine::Behaviour<CommonBee, ChasingCreature> {
public:
    float moveDistance = 0.0f;

protected:
    const Rules& rules() const override;
    float EngageDistance() const override { return moveDistance; }
    float Height() const override { return 0.5f; }
    std::string_view MoveBool() const override { return "Fly Forward"; }
    std::string_view AttackTrigger() const override { return "Claw Attack"; }
};

class CommonWolf final : public engine::Behaviour<CommonWolf, ChasingCreature> {
public:
    float moveStartDistance = 0.0f;

protected:
    const Rules& rules() const override;
    float EngageDistance() const override { return moveStartDistance; }
    float Height() const override { return 0.0f; }
    std::string_view MoveBool() const override { return "Run Forward"; }
    std::string_view AttackTrigger() const override { return "Bite Attack"; }
};
