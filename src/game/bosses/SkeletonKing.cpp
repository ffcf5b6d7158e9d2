#include "game/bosses/SkeletonKing.hpp"

#include <cmath>
#include <numbers>

#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kMeetingPose = -1;
constexpr int kSummoningPose = 5;
constexpr int kEndOfSkill = -1;
constexpr int kMagicDeathType = 1;
constexpr float kRingStep = std::numbers::pi_v<float> / 4.0f;  // eight places, the first four twice

}  // namespace

void SkeletonKing::OnEnable() {
    MeleeBoss::OnEnable();
    attacking = false;
}

// Any sensed object starts the meeting, a companion as well as the mage.
bool SkeletonKing::MeetsWith(const engine::GameObject&) const {
    return true;
}

void SkeletonKing::MeetingPose() {
    StandPose();
    if (ani) ani->SetInteger("Animation_int", kMeetingPose);
}

void SkeletonKing::DeathPose(DeathKind kind) {
    if (!ani) return;
    if (kind == DeathKind::Magic) {
        ani->SetInteger("DeathType_int", kMagicDeathType);
        ani->SetBool("Death_b", true);
    } else {
        ani->SetTrigger("Die");
    }
}

// The skill waits for a running blow to end; the boss follows the mage also while it summons.
void SkeletonKing::Fight(float dt) {
    skillTimer -= dt;
    if (skillTimer < 0.0f && !attacking) {
        StartSummoning();
        return;
    }
    Follow(dt);
}

void SkeletonKing::StartSummoning() {
    attacking = true;
    if (pathAgent) pathAgent->canMove = false;
    if (ani) ani->SetInteger("Animation_int", kSummoningPose);
}

void SkeletonKing::Follow(float dt) {
    if (pathAgent) pathAgent->canMove = true;
    if (AtGoal()) {
        HoldAtGoal();
        StandPose();
        attackTimer -= dt;
        if (attackTimer < 0.0f && !attacking) {
            attacking = true;
            attackTimer = fixedAttackDelay;
            SwingPose();
            AfterRealSeconds(blowOpensAfter, &SkeletonKing::OpenBlowObject);
        }
        return;
    }
    Pursue();
    RunPose();
    attackTimer = kChaseAttackTimer;
}

// Due within the life that swung, and never over a fallen body.
void SkeletonKing::OpenBlowObject() {
    if (!isAlive || !attackCollider) return;
    attackCollider->gameObject().SetActive(true);
    OpenBlow(true);
}

void SkeletonKing::AnimationEvent(std::string_view str) {
    if (str == "Smoking") {
        for (int k = 0; k < kSummons; ++k)
            Summon(k);
    }
    if (str == "EndSmoking") {
        if (ani) ani->SetInteger("Animation_int", kEndOfSkill);
        attacking = false;
        skillTimer = fixedSkillTimer;
        if (pathAgent) pathAgent->canMove = true;
    }
    if (str == "EndAttack") {
        if (ani) ani->SetInteger("MeleeType_int", kNoBlow);
        attacking = false;
        attackTimer = fixedAttackDelay;
        if (attackCollider) attackCollider->gameObject().SetActive(false);
    }
}

// The k-th enemy of the ring, dressed by its land when the pool switches it on.
void SkeletonKing::Summon(int k) {
    if (ObjectPooler::instance == nullptr) return;
    const engine::Vector3 mage = Player::instance != nullptr ? Player::instance->transform().position() : AimPoint();
    const float angle = static_cast<float>(k) * kRingStep;
    ObjectPooler::instance->SpawnFromPool(
        "commonEnemy", mage + engine::Vector3(ringRadius * std::sin(angle), 0.0f, ringRadius * std::cos(angle)));
}
