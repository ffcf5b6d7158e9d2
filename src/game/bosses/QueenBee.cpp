#include "game/bosses/QueenBee.hpp"

#include <cmath>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kFarSqrDistance = 10000.0f;  // beyond 100 m of its target the queen neither calls nor bobs
constexpr float kCallSeconds = 1.0f;
constexpr int kSpreadMin = -10;  // whole metres around the mage, both ends
constexpr int kSpreadMax = 9;
constexpr float kBeeHeight = 0.5f;
constexpr float kSwarmStep = 0.1f;  // real seconds between the spell's bees
constexpr float kBobRate = 2.0f;

// Where a called bee comes: a whole-metre spot around the mage, at bee height.
engine::Vector3 AroundMage(engine::Random& random) {
    const engine::Vector3 mage = Player::instance != nullptr ? Player::instance->transform().position() : engine::Vector3(0.0f);
    const float x = mage.x + static_cast<float>(random.Range(kSpreadMin, kSpreadMax + 1));
    const float z = mage.z + static_cast<float>(random.Range(kSpreadMin, kSpreadMax + 1));
    return {x, kBeeHeight, z};
}

}  // namespace

// It floats at height 1 from every reset, a black hole only shows it cannot take it, and the dagger's
// critical blow shows as a word over its number.
QueenBee::QueenBee() {
    startHeight = 1.0f;
    daggerNumber = EnemySteps::CriticalNumber::Word;
    isAffectBlackHole = true;
    blackHoleAnswer = BlackHoleAnswer::ResistOnly;
}

void QueenBee::Init() {
    EnemyBaseBoss::Init();
    attackCount = 0;
    RefreshHP();
    skillTimer = fixedSkillTimer = kCallSeconds;
}

void QueenBee::MeetingPose(bool on) {
    if (ani) ani->SetBool("Defend", on);
}

void QueenBee::VisitRefs(engine::RefVisitor& visit) {
    EnemyBaseBoss::VisitRefs(visit);
    visit(skillEffect);
}

// A frozen queen goes on calling and bobbing: only its clip and its walker stand.
void QueenBee::Update() {
    if (!isAlive) return;
    if (PulledThisFrame()) return;
    SenseTarget();
    if (!Meet()) return;
    if (Chasing()) {
        if (!RetargetNearest()) return;
        const float d2 = SqrDistanceToTarget();
        if (d2 > kFarSqrDistance) return;
        CallBees();
        ClawOrCast(d2);
    }
    Bob();
}

// Both bees of a call come at one spot.
void QueenBee::CallBees() {
    skillTimer -= engine::Time::deltaTime();
    if (skillTimer >= 0.0f) return;
    skillTimer = fixedSkillTimer;
    const engine::Vector3 at = AroundMage(gameObject().world().random());
    for (int i = 0; i < kCalled; ++i)
        EnemySteps::Spawn("Bee", at);
}

// Six claws, then a spell; the next claw follows on the next frame at the goal.
void QueenBee::ClawOrCast(float sqrDistance) {
    if (!(sqrDistance < moveDistance)) return;
    if (pathAgent) pathAgent->canMove = true;
    if (!pathAgent || !pathAgent->reachedDestination()) {
        WalkOn("Fly Forward");
        return;
    }
    StandAtGoal("Fly Forward");
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer >= 0.0f) return;
    if (attackCount < kClawsBeforeSpell) {
        attackTimer = attackDelay;
        if (ani) ani->SetTrigger("Claw Attack");
        ++attackCount;
    } else {
        if (ani) ani->SetTrigger("Cast Spell");
        attackCount = 0;
    }
}

// The bob sets the height over whatever the walker gives.
void QueenBee::Bob() {
    tempY += engine::Time::deltaTime();
    const engine::Vector3 at = transform().position();
    transform().SetPosition({at.x, std::sin(kBobRate * tempY), at.z});
}

void QueenBee::OnAnimationEvent(const engine::AnimationEvent& event) {
    AnimationEvent(event.functionName);
}

void QueenBee::AnimationEvent(std::string_view str) {
    if (str == "Attack") Bite(true);
    if (str == "EndAttack") Bite(false);
    // A fallen queen casts no more: a death cuts its clip.
    if (str == "Skill" && isAlive) {
        Bite(false);
        ShowObject(skillEffect, true);
        // The swarm's bees come even if the queen falls meanwhile, each at its own spot.
        for (int i = 0; i < kSwarm; ++i) {
            const engine::Ref<QueenBee> self(*this);
            engine::Tween::DelayedCall(kSwarmStep * static_cast<float>(i), [self] {
                if (QueenBee* queen = self.get()) queen->SwarmBee();
            }).SetRealTime();
        }
    }
}

void QueenBee::SwarmBee() {
    EnemySteps::Spawn("Bee", AroundMage(gameObject().world().random()));
}
