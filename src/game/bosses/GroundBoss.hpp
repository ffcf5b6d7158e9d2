#pragma once

#include <string_view>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"

// The frame the cobra, the treant and the golem share: once met, each chases its nearest sensed object (the
// mage or a companion) and fights only inside `moveStartDistance` of it, where its skill countdowns run,
// and at its goal it faces the target and attacks when its attack timer runs out.
class GroundBoss : public EnemyBaseBoss {
public:
    float moveStartDistance = 0.0f;  // squared
    bool inWhirlWind = false;
    engine::Ref<engine::Transform> whirlWind;
    float recognizeDistance = 0.0f;
    float skillTimer = 0.0f;
    float fixedSkillTimer = 0.0f;
    float skillTimer2 = 0.0f;
    float fixedSkillTimer2 = 0.0f;
    engine::Ref<engine::Transform> firePoint;  // where the spit, the seeds or the shock wave leave
    engine::Vector3 dir{0.0f};

    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events; they run whether or not the boss has fallen, but none opens a blow after its fall.
    virtual void AnimationEvent(std::string_view str) = 0;

protected:
    // The animator's walking bool.
    const char* walk = "Walk Forward";
    // A skill countdown runs out at most this high while its skill plays.
    static constexpr float kSkillHeld = 999.0f;

    // A timed skill: the trigger that plays it (none: the boss has no such skill) and whether the walker
    // stops for it.
    struct Skill {
        const char* trigger = nullptr;
        bool stopsWalker = true;
    };
    Skill skills[2];

    void Init() override;
    // The attack timer has run out at the goal, `sqrDistance` from the target.
    virtual void Attack(float sqrDistance) = 0;

    // `count` pooled markers around the target, within `spread`, each leaving `effect` when it ends.
    void Markers(int count, float spread, float height, const char* effect);
    engine::Vector3 FirePoint() const;
    // A random point within `spread` of where the target stands now, at `height`.
    engine::Vector3 AroundTarget(float spread, float height);

private:
    // Each skill whose countdown has run out starts, skill 1 first: its countdown waits high while it plays,
    // and a real second later the walker is back and the countdown runs again.
    void Skills();
    void StartSkill(const Skill& skill);
    void EndSkillOne();
    void EndSkillTwo();
};
