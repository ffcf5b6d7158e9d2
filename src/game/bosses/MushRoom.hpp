#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/bosses/FieldCreature.hpp"

// The mushroom of its field event: it never moves, shoots at what it senses and raises pollution around the
// mage. Beating it unlocks riding, adds hit points for good and revives the mage.
class MushRoom final : public engine::Behaviour<MushRoom, FieldCreature> {
public:
    engine::Ref<engine::GameObject> attackObj;  // the muzzle of its shots
    float attackSqrDistance = 500.0f;           // it shoots at targets this close (squared)

    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    void Reward() override;

private:
    void Shoot();
    void Pollute();
    void GrantRide();
    void GrantHitPoints();
};
