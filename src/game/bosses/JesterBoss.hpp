#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/enemies/EnemyObject.hpp"

// A melee boss: it chases the mage, strikes with one hand when it stands at the mage, and every few seconds
// vanishes into smoke that leaves three jesters from the crowd's pool around it.
class JesterBoss final : public engine::Behaviour<JesterBoss, DefaultBoss> {
public:
    static constexpr int kSummons = 3;

    bool useSkill = false;  // the smoke holds the boss still until its end event
    engine::Ref<engine::Collider> attackCollider;  // open between "OneHand" and "EndAttack"
    // What a summoned jester becomes, and where around the boss it may stand (whole metres, both ends).
    std::shared_ptr<const EnemyObject> jester;
    float jesterHp = 0.0f;
    int summonSpreadMin = 0;
    int summonSpreadMax = 0;

    void OnEnable() override;
    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events "OneHand", "EndAttack", "Smoking" and "EndSmoking"; none acts once the boss has fallen.
    void AnimationEvent(std::string_view str) override;

private:
    void ChaseAndAttack();
    void StandAndStrike(float dt);
    void Run();
    void StartSmoke();
    void Summon();
};
