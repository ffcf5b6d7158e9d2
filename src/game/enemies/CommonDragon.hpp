#pragma once

#include "engine/core/Component.hpp"
#include "game/enemies/Creature.hpp"

// The dragon of the sky: a scene object that roams high above the field and, only when the mage flies on
// the bird, chases it and breathes fire at it.
class CommonDragon final : public engine::Behaviour<CommonDragon, PlacedCreature> {
public:
    int fullHp = 0;
    float attackTimer = 0.0f;
    float attackDelay = 0.0f;
    float moveSpeed = 0.0f;     // units per second of a chase
    float moveDistance = 0.0f;  // a squared distance: it chases inside it
    engine::Ref<engine::Transform> breath;  // the fire-breath object, with its hit record
    bool moving = false;     // a roam move runs
    bool isAttacking = false;  // a breath is under way
    bool isFrost = false;
    float attackDis = 0.0f;  // a squared distance: it breathes inside it
    // Scene values: how high it flies and how far a roam move goes.
    float flightHeight = 30.0f;
    int roamReach = 20;
    float roamSeconds = 8.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    const Rules& rules() const override;
    engine::Material* BodyMaterial() const override;
    void HoldStill(bool frozen) override;
    void CloseAttack() override;
    void MagicFall() override;
    void MagicEnding() override;

private:
    void FaceMage(const engine::Vector3& mage);
    void Roam();
    void DragonSlayer();
};
