/*
 * Drives a ground boss's frame: sense, meet, pick the nearest target, then count down skills and
 * either walk or attack. A started skill parks its countdown at `kSkillHeld`, and a delayed call a
 * real second later brings the walker back and restarts the countdown. Derived bosses fill in
 * `skills`, `Attack` and the clip events, and aim through `FirePoint`, `AroundTarget` and
 * `Markers`.
 */
#include "game/bosses/GroundBoss.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

constexpr float kSkillRestoreSeconds = 1.0f;

}  // namespace

void GroundBoss::VisitRefs(engine::RefVisitor& visit) {
    EnemyBaseBoss::VisitRefs(visit);
    visit(whirlWind);
    visit(firePoint);
}

// Both countdowns start full, so no skill opens the fight.
void GroundBoss::Init() {
    EnemyBaseBoss::Init();
    whirlWind = nullptr;
    inWhirlWind = false;
    skillTimer = fixedSkillTimer;
    skillTimer2 = fixedSkillTimer2;
}

void GroundBoss::Update() {
    if (!isAlive || frozen) return;
    if (PulledThisFrame()) return;
    SenseTarget();
    if (!Meet() || !Chasing()) return;
    if (!RetargetNearest()) return;
    const float sqrDistance = SqrDistanceToTarget();
    // Both sides are squared: a `moveStartDistance` of 400 means closer than 20 units. Beyond it
    // the skill and attack timers stand still as well.
    if (sqrDistance >= moveStartDistance) return;  // out of reach: the walker keeps what it was doing

    const float dt = engine::Time::deltaTime();
    skillTimer -= dt;
    skillTimer2 -= dt;
    Skills();
    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal(walk);
        attackTimer -= dt;
        // Nothing here refills the timer, so `Attack` must do so or it is called again on the next
        // frame at the goal.
        if (attackTimer < 0.0f) Attack(sqrDistance);
    } else {
        WalkOn(walk);
    }
}

void GroundBoss::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AnimationEvent") AnimationEvent(event.stringParameter);
}

// Both skills can start in the same frame. An entry without a trigger keeps counting down but
// never starts.
void GroundBoss::Skills() {
    if (skills[0].trigger != nullptr && skillTimer < 0.0f) {
        skillTimer = kSkillHeld;
        StartSkill(skills[0]);
        AfterRealSeconds(kSkillRestoreSeconds, &GroundBoss::EndSkillOne);
    }
    if (skills[1].trigger != nullptr && skillTimer2 < 0.0f) {
        skillTimer2 = kSkillHeld;
        StartSkill(skills[1]);
        AfterRealSeconds(kSkillRestoreSeconds, &GroundBoss::EndSkillTwo);
    }
}

void GroundBoss::StartSkill(const Skill& skill) {
    if (skill.stopsWalker) SetAgent(false);
    if (ani) {
        ani->SetBool(walk, false);
        ani->SetTrigger(skill.trigger);
    }
}

// Resumes the walker even after a skill that did not stop it, since a clip event may have done so.
void GroundBoss::EndSkillOne() {
    ResumeAgent();
    skillTimer = fixedSkillTimer;
}

void GroundBoss::EndSkillTwo() {
    ResumeAgent();
    skillTimer2 = fixedSkillTimer2;
}

engine::Vector3 GroundBoss::FirePoint() const {
    return firePoint ? firePoint->position() : transform().position();
}

// The area is a square, not a circle: a target at x 10 with a spread of 3 gives x from 7 to 13.
// `height` is used as it is, not added to the target's own.
engine::Vector3 GroundBoss::AroundTarget(float spread, float height) {
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 at = AimPoint();
    const float x = random.Range(at.x - spread, at.x + spread);
    const float z = random.Range(at.z - spread, at.z + spread);
    return {x, height, z};
}

void GroundBoss::Markers(int count, float spread, float height, const char* effect) {
    if (ObjectPooler::instance == nullptr) return;
    for (int i = 0; i < count; ++i) {
        // Each marker draws its own point. Its effect is set on every spawn, since a pooled object
        // may have served another attack before.
        engine::GameObject* marker = ObjectPooler::instance->GetSpawnFromPool("EnemyTarget", AroundTarget(spread, height));
        DisableEvent* blast = marker != nullptr ? marker->GetComponent<DisableEvent>() : nullptr;
        if (blast != nullptr) blast->effect = effect;
    }
}
