#include "game/bosses/Dragon.hpp"

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kSkillParked = 999.0f;
constexpr float kSpellShakeSeconds = 0.5f;
constexpr float kSpellShakeStrength = 1.0f;

}  // namespace

void Dragon::Init() {
    EnemyBaseBoss::Init();
    skillUseIng = false;
    skillTimer = fixedSkillTimer;
    skillTimer2 = fixedSkillTimer2;
}

void Dragon::VisitRefs(engine::RefVisitor& visit) {
    EnemyBaseBoss::VisitRefs(visit);
    visit(firePoint);
    visit(breathAttack);
}

void Dragon::CloseBlows() {
    ShowObject(breathAttack, false);
}

// A frozen dragon's timers run on: its skills start, and their events wait for the thaw.
void Dragon::Update() {
    if (!isAlive || skillUseIng) return;
    if (PulledThisFrame()) return;
    SenseTarget();
    if (!Meet() || !Chasing() || !RetargetNearest()) return;
    if (!(SqrDistanceToTarget() < moveStartDistance)) return;
    StartSkill();
    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal("Walk Forward");
        attackTimer -= engine::Time::deltaTime();
        if (attackTimer >= 0.0f) return;
        attackTimer = attackDelay;
        if (ani) ani->SetTrigger("Bite Attack");
        return;
    }
    WalkOn("Walk Forward");
}

// One skill a frame: the clip plays only one, and a breath lost to the spell would leave the clip slowed.
// The breath whose timer has run out waits for the frame after the spell's end.
bool Dragon::StartSkill() {
    const float dt = engine::Time::deltaTime();
    skillTimer -= dt;
    skillTimer2 -= dt;
    if (skillTimer < 0.0f) {
        CastSpell();
        return true;
    }
    if (skillTimer2 < 0.0f) {
        Breathe();
        return true;
    }
    return false;
}

void Dragon::CastSpell() {
    skillTimer = kSkillParked;
    HoldForSkill();
    if (ani) ani->SetTrigger("Cast Spell");
}

void Dragon::Breathe() {
    skillTimer2 = kSkillParked;
    HoldForSkill();
    FaceTarget();
    if (ani) {
        ani->SetTrigger("Fire Breath Attack");
        ani->speed = kBreathClipSpeed;
    }
}

void Dragon::HoldForSkill() {
    if (pathAgent) pathAgent->canMove = false;
    SetAgent(false);
    if (ani) ani->SetBool("Walk Forward", false);
    skillUseIng = true;
}

void Dragon::EndSkill() {
    ResumeAgent();
    if (pathAgent) pathAgent->canMove = true;
    skillUseIng = false;
}

void Dragon::OnAnimationEvent(const engine::AnimationEvent& event) {
    AnimationEvent(event.functionName);
}

void Dragon::AnimationEvent(std::string_view str) {
    if (str == "Attack") Bite(true);
    if (str == "EndAttack") Bite(false);
    // A fallen dragon casts and breathes no more: a death cuts its clip.
    if (!isAlive) return;
    if (str == "Skill") {
        LaunchBalls();
        EndSkill();
        skillTimer = fixedSkillTimer;
    }
    if (str == "FireStart") ShowObject(breathAttack, true);
    if (str == "FireEnd") {
        EndSkill();
        skillTimer2 = fixedSkillTimer2;
        ShowObject(breathAttack, false);
        if (ani) ani->speed = 1.0f;
    }
}

// Each ball aims itself once it is out.
void Dragon::LaunchBalls() {
    if (Player::instance != nullptr) Player::instance->ShakeCamera(kSpellShakeSeconds, kSpellShakeStrength);
    const engine::Vector3 at = firePoint ? firePoint->position() : transform().position();
    for (int i = 0; i < kBalls; ++i)
        EnemySteps::Spawn("DragonBall", at);
}

void Dragon::Fallen() {
    EnemySteps::Spawn("Dust", EnemySteps::Anchor(transform()));
}
