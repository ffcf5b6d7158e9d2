#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"

// The dragon boss: it bites, and on two timers casts a spell that launches eight dragon balls and breathes
// fire in a slowed clip. A black hole always hurts it.
class Dragon final : public engine::Behaviour<Dragon, EnemyBaseBoss> {
public:
    static constexpr int kBalls = 8;
    static constexpr float kBreathClipSpeed = 0.25f;

    float moveStartDistance = 0.0f;  // squared: inside it the dragon chases, bites and casts
    bool skillUseIng = false;        // a skill's clip holds the frame until its end event
    float skillTimer = 0.0f;         // the spell
    float fixedSkillTimer = 0.0f;
    float skillTimer2 = 0.0f;        // the breath
    float fixedSkillTimer2 = 0.0f;
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::GameObject> breathAttack;  // the breath's hit object, on between its events

    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events "Attack", "EndAttack", "Skill", "FireStart" and "FireEnd".
    void AnimationEvent(std::string_view str);

protected:
    void Init() override;
    void CloseBlows() override;
    void Fallen() override;

private:
    bool StartSkill();
    void CastSpell();
    void Breathe();
    void HoldForSkill();
    void EndSkill();
    void LaunchBalls();
};
