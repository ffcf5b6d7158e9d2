#include "game/bosses/BossWolf.hpp"

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kLeapParked = 999.0f;
constexpr float kLookAroundSeconds = 3.0f;  // real
constexpr float kTrailSeconds = 0.25f;
constexpr float kAimSeconds = 1.0f;  // real, from the drawn path to the leap
constexpr float kLeapSeconds = 0.5f;
constexpr float kPathHeight = 1.0f;
const engine::Vector3 kTrailHome{0.0f, 0.3f, 0.0f};
constexpr float kHowlShakeSeconds = 0.5f;
constexpr float kHowlShakeStrength = 1.0f;
constexpr float kAfterHowl = 2.0f;  // seconds before the next bite may come
constexpr float kPackSpread = 5.0f;
constexpr float kPackHeight = 1.0f;

}  // namespace

// A black hole that catches the wolf carries it off, which ends its fight; its hide takes the dagger's
// critical blow at 1.1 to 1.5 times.
BossWolf::BossWolf() {
    blackHoleAnswer = BlackHoleAnswer::CarryOff;
    daggerCritical = {1.1f, 1.5f};
}

void BossWolf::Init() {
    EnemyBaseBoss::Init();
    useSkill = false;
    waitUseSkill = fixedSkillTimer;
    PutTrailAway();
}

void BossWolf::MeetingPose(bool on) {
    if (ani) ani->SetBool("Resting", on);
}

void BossWolf::VisitRefs(engine::RefVisitor& visit) {
    EnemyBaseBoss::VisitRefs(visit);
    visit(trail);
    visit(jumpAttackEffect);
    visit(skillEffect);
}

void BossWolf::Update() {
    if (!isAlive || useSkill) return;
    if (PulledThisFrame()) return;
    SenseTarget();
    if (!Meet() || !Chasing() || !RetargetNearest()) return;
    if (!(SqrDistanceToTarget() < moveStartDistance)) return;
    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal("Run Forward");
        attackTimer -= engine::Time::deltaTime();
        if (attackTimer < 0.0f) BiteOrHowl();
        return;
    }
    // The leap counts down only while the wolf runs after its target.
    WalkOn("Run Forward");
    waitUseSkill -= engine::Time::deltaTime();
    if (waitUseSkill < 0.0f) StartLeap();
}

void BossWolf::BiteOrHowl() {
    if (attackCount < kBitesBeforeHowl) {
        attackTimer = attackDelay;
        if (ani) ani->SetTrigger("Bite Attack");
        ++attackCount;
        return;
    }
    attackCount = 0;
    useSkill = true;
    if (ani) ani->SetTrigger("Howl");
}

// ---- The leap: it looks around, draws its path over the target, then jumps along it ----

void BossWolf::StartLeap() {
    waitUseSkill = kLeapParked;
    SetAgent(false);
    if (ani) {
        ani->SetBool("Run Forward", false);
        ani->SetBool("Look Around", true);
    }
    AfterRealSeconds(kLookAroundSeconds, &BossWolf::DrawLeap);
}

// As far beyond the target as the wolf stands before it; the mage stands in for a target gone meanwhile.
void BossWolf::DrawLeap() {
    if (!isAlive) return;
    const engine::GameObject* aimed = target.get();
    if (aimed == nullptr && Player::instance == nullptr) {
        CancelLeap();
        return;
    }
    const engine::Vector3 t = AimPoint();
    const engine::Vector3 b = transform().position();
    const engine::Vector3 beyond = t + (t - b);
    dir = {beyond.x, kPathHeight, beyond.z};
    if (engine::TrailRenderer* path = trail.get()) {
        path->gameObject().SetActive(true);
        engine::Tween::Move(engine::Ref<engine::Transform>(path->transform()), dir, kTrailSeconds);
    }
    AfterRealSeconds(kAimSeconds, &BossWolf::Leap);
}

void BossWolf::Leap() {
    PutTrailAway();
    if (!isAlive) return;
    ShowObject(jumpAttackEffect, true);
    Bite(true);
    if (ani) {
        ani->SetBool("Look Around", false);
        ani->SetBool("Run Forward", true);
    }
    dir.y = 0.0f;
    const engine::Ref<BossWolf> self(*this);
    const std::uint32_t lifeNow = life();
    engine::Tween::Move(engine::Ref<engine::Transform>(transform()), dir, kLeapSeconds).OnComplete([self, lifeNow] {
        BossWolf* wolf = self.get();
        if (wolf != nullptr && wolf->life() == lifeNow) wolf->Land();
    });
}

// A wolf that fell in the air stays down.
void BossWolf::Land() {
    Bite(false);
    ShowObject(jumpAttackEffect, false);
    ResumeAgent();
    waitUseSkill = fixedSkillTimer;
}

void BossWolf::CancelLeap() {
    if (ani) ani->SetBool("Look Around", false);
    SetAgent(true);
    waitUseSkill = fixedSkillTimer;
}

void BossWolf::PutTrailAway() {
    engine::TrailRenderer* path = trail.get();
    if (path == nullptr) return;
    engine::Tween::KillAll(engine::Ref<engine::Transform>(path->transform()));
    path->transform().SetLocalPosition(kTrailHome);
    path->Clear();
    path->gameObject().SetActive(false);
}

// ---- Clip events ----

void BossWolf::OnAnimationEvent(const engine::AnimationEvent& event) {
    AnimationEvent(event.functionName);
}

void BossWolf::AnimationEvent(std::string_view str) {
    if (str == "Attack") Bite(true);
    if (str == "EndAttack") Bite(false);
    if (str == "Skill" && isAlive) Howl();
}

// The pack comes around the target, or around the mage when the target is gone.
void BossWolf::Howl() {
    if (Player::instance != nullptr) Player::instance->ShakeCamera(kHowlShakeSeconds, kHowlShakeStrength);
    attackTimer = kAfterHowl;
    useSkill = false;
    ShowObject(skillEffect, true);
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 t = AimPoint();
    for (int i = 0; i < kPack; ++i) {
        const float x = random.Range(t.x - kPackSpread, t.x + kPackSpread);
        const float z = random.Range(t.z - kPackSpread, t.z + kPackSpread);
        EnemySteps::Spawn("CommonWolf", {x, kPackHeight, z});
    }
}
