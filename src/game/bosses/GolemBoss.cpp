#include "game/bosses/GolemBoss.hpp"

#include <cstdint>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kMarkerHeight = 1.0f;
constexpr std::int32_t kSinglePunches = 2;
constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeStrength = 10.0f;

}  // namespace

GolemBoss::GolemBoss() {
    gravityAnswer = GravityAnswer::Resist;
    skills[0] = {"Cast Spell", true};          // the marker rain
    skills[1] = {"Hit Ground Attack", false};  // the ground hit stops the walker itself
}

void GolemBoss::VisitRefs(engine::RefVisitor& visit) {
    GroundBoss::VisitRefs(visit);
    visit(rightFist);
    visit(leftFist);
}

void GolemBoss::Init() {
    GroundBoss::Init();
    attackCount = 0;
}

void GolemBoss::CloseBlows() {
    Fist(rightFist, false);
    Fist(leftFist, false);
}

// It meets the mage striding.
void GolemBoss::MeetingPose(bool on) {
    if (on && ani) ani->SetBool(walk, true);
}

void GolemBoss::Fist(engine::Ref<engine::Collider>& fist, bool open) {
    EnableComponent(fist, open && isAlive);
}

// Punch, punch, double punch; the next waits for the blow's end.
void GolemBoss::Attack(float sqrDistance) {
    (void)sqrDistance;
    if (attackCount < kSinglePunches) {
        if (ani) ani->SetTrigger("Punch Attack");
        ++attackCount;
    } else {
        if (ani) ani->SetTrigger("Double Punch Attack");
        attackCount = 0;
    }
    attackTimer = kSkillHeld;
}

void GolemBoss::AnimationEvent(std::string_view str) {
    if (str == "RightAttack") Fist(rightFist, true);
    if (str == "LeftAttack") Fist(leftFist, true);
    if (str == "EndAttack") {
        CloseBlows();
        attackTimer = attackDelay;
    }
    if (str == "Skill") {
        Markers(markers, markerSpread, kMarkerHeight, "HornSkill");
        skillTimer = fixedSkillTimer;
    }
    if (str == "HitGround") HitGround();
}

// The clock drops and creeps back on the clock it sets, so the creep lasts far longer than it reads. It
// writes the clock only while nothing else owns it: an open panel keeps its stop, and a fallen golem's
// death keeps the boss-death stop. It always ends at 1, so no slow clock outlives it.
void GolemBoss::HitGround() {
    ++groundHits;
    SetAgent(false);
    if (Player::instance != nullptr) Player::instance->ShakeCamera(kShakeSeconds, kShakeStrength);
    const engine::Ref<GolemBoss> self(*this);
    const std::uint32_t lifeNow = life();
    engine::Tween::Number(slowClock, 1.0f, slowSeconds, [self, lifeNow](float clock) {
        const GolemBoss* golem = self.get();
        if (BossSteps::PanelHoldsClock() || (golem != nullptr && !golem->isAlive)) return;
        engine::Time::SetTimeScale(clock);
        GolemBoss* living = self.get();
        if (living != nullptr && living->life() == lifeNow && living->gameObject().activeInHierarchy()) {
            living->SetAgent(true);
        }
    }).SetEase(engine::Ease::InCubic);
    EnemySteps::Spawn("StunShockWave", FirePoint());
    skillTimer2 = fixedSkillTimer2;
}
