#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/bosses/FieldCreature.hpp"

// The chicken of its field event: it chases what it senses, pecks when it stands there and lays eggs that
// burst around its target. Beating it unlocks riding the horse.
class Chicken final : public engine::Behaviour<Chicken, FieldCreature> {
public:
    engine::Ref<engine::GameObject> attackObj;  // its peck, on between "AttackStart" and "AttackEnd"

    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    void Reward() override;
    void CloseAttack() override;

private:
    void LayEggs();
    void GrantHorse();
    void HintRide();
};
