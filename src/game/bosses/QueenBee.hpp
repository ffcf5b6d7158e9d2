#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"

// The bee queen: it hovers and bobs, claws the mage, casts a swarm after every sixth claw and, while it
// chases, calls two common bees every second. A black hole cannot take it.
class QueenBee final : public engine::Behaviour<QueenBee, EnemyBaseBoss> {
public:
    static constexpr int kSwarm = 6;        // bees of the spell, one a tenth of a second
    static constexpr int kCalled = 2;       // bees of each call while it chases
    static constexpr int kClawsBeforeSpell = 6;

    float moveDistance = 0.0f;  // squared: inside it the queen chases and claws
    engine::Ref<engine::GameObject> skillEffect;
    float skillTimer = 0.0f;
    float fixedSkillTimer = 0.0f;  // the calls come every second whatever the scene says
    int attackCount = 0;
    float tempY = 0.0f;  // the hover clock, never reset

    QueenBee();
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events "Attack", "EndAttack" and "Skill".
    void AnimationEvent(std::string_view str);

protected:
    void Init() override;
    void MeetingPose(bool on) override;

private:
    void CallBees();
    void ClawOrCast(float sqrDistance);
    void Bob();
    void SwarmBee();
};
