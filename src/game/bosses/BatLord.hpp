#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/FieldCreature.hpp"

// The bat lord of its field event: it chases what it senses, strikes when it stands there and calls
// lightning around the mage. Beating it plays the bird's timeline, at whose end flying is unlocked.
class BatLord final : public engine::Behaviour<BatLord, FieldCreature> {
public:
    engine::Ref<engine::Collider> attackObj;  // its blow, open between "AttackStart" and "AttackEnd"
    engine::Ref<engine::GameObject> getbirdTimeline;

    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

protected:
    void Reward() override;
    void CloseAttack() override;

private:
    void CallLightning();
    void PlayBirdTimeline();
};
