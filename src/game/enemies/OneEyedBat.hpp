#pragma once

#include "engine/core/Component.hpp"
#include "engine/fx/Material.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/enemies/Creature.hpp"

// The one-eyed bat: a scene object that hovers where it stands, bobbing, and never chases or strikes.
// Its "Spawn" event calls three humanoids around the mage.
class OneEyedBat final : public engine::Behaviour<OneEyedBat, PlacedCreature> {
public:
    bool isAffectBlackHole = false;
    float fullHp = 0.0f;
    engine::Ref<engine::Material> originalMaterial;
    float moveSpeed = 0.0f;
    engine::Ref<engine::DestinationSetter> aIDestination;
    engine::Ref<engine::AvoidanceAgent> rVO;
    engine::Ref<engine::RangeSensor> rangeSensor;
    float tempY = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    const Rules& rules() const override;
    engine::Material* BodyMaterial() const override { return originalMaterial.get(); }
    void CloseAttack() override {}
    void StopAvoiding() override;
    bool ShowsBlackHoleResist() const override { return isAffectBlackHole; }

private:
    void SummonAroundMage();
};
