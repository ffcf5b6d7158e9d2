#include "game/bosses/CasterBoss.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kCastsBeforeLaser = 10;
constexpr float kLaserThinWidth = 0.15f;
constexpr float kLaserFullWidth = 2.0f;
constexpr float kLaserFiresAt = 1.0f;  // real seconds from the start: the thin warning line turns to beam
constexpr float kLaserWidens = 0.2f;   // game seconds
constexpr float kLaserEndsAt = 3.0f;   // real seconds from the start

engine::Collider* LineCollider(const engine::LineRenderer* line) {
    return line != nullptr ? line->gameObject().GetComponent<engine::Collider>() : nullptr;
}

}  // namespace

CasterBoss::CasterBoss() {
    meetsAnySensed = true;
}

// A new life, where the boss stood when it was switched off.
void CasterBoss::OnEnable() {
    BeginLife();
    ResetFight();
}

// A laser cut by the switch-off leaves nothing showing or hurting in the next life.
void CasterBoss::OnDisable() {
    DefaultBoss::OnDisable();
    StopBeam();
    laserFiring_ = false;
    if (engine::LineRenderer* strip = line.get()) {
        strip->gameObject().SetActive(false);
        // Else the next life would take the firing look for the line's own.
        if (lineMaterial) strip->SetSharedMaterial(lineMaterial);
    }
}

void CasterBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(line);
    visit(lineMaterial);
}

// ---- The frame ----

void CasterBoss::Update() {
    if (!isAlive || frozen) return;
    if (waitUseSkill && !pulledDuringSkill) return;
    if (gravity) {
        PullTowardGravity();
        return;
    }
    if (waitUseSkill) return;
    if (!Meet()) return;
    Chase();
}

void CasterBoss::Chase() {
    if (!target || !meetPlayer || !aIDestination || !aIDestination->target) return;
    const float dt = engine::Time::deltaTime();
    if (!Skills(dt)) return;
    if (pathAgent) pathAgent->canMove = true;
    // Turned to the mage while it runs as well as while it stands.
    const engine::Vector3 mage = MagePoint();
    if (engine::SqrDistance(mage, transform().position()) > 0.0f) transform().LookAt(mage);
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal("Run");
        FaceNow(AimPoint());
        attackTimer -= dt;
        if (attackTimer < 0.0f) Attack();
    } else {
        RunToGoal("Run");
    }
}

bool CasterBoss::Skills(float /*dt*/) {
    return true;
}

void CasterBoss::Attack() {
    attackTimer = fixedAttackDelay;
    if (ani) ani->SetTrigger("Projectile Right Attack 01");
}

void CasterBoss::AttackOrLaser() {
    if (attackCount < kCastsBeforeLaser) {
        ++attackCount;
        CasterBoss::Attack();
    } else {
        StartLaser();
    }
}

engine::Vector3 CasterBoss::MagePoint() const {
    return Player::instance != nullptr ? Player::instance->transform().position() : transform().position();
}

engine::GameObject* CasterBoss::SpawnFacing(std::string_view tag, const engine::Vector3& from,
                                            const engine::Vector3& toward) const {
    if (ObjectPooler::instance == nullptr) return nullptr;
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool(tag, from);
    if (shot == nullptr) return nullptr;
    const float dx = toward.x - from.x;
    const float dz = toward.z - from.z;
    if (dx != 0.0f || dz != 0.0f) shot->transform().SetRotation(engine::Euler(0.0f, std::atan2(dx, dz) * engine::kRad2Deg, 0.0f));
    return shot;
}

// ---- Meeting and fall ----

void CasterBoss::MeetingPose() {
    if (meetingBool.empty()) {
        DefaultBoss::MeetingPose();
    } else if (ani) {
        ani->SetBool(meetingBool, true);
    }
}

void CasterBoss::FightPose() {
    if (meetingBool.empty()) {
        DefaultBoss::FightPose();
    } else if (ani) {
        ani->SetBool(meetingBool, false);
    }
}

void CasterBoss::BeforeFall() {
    // The widening beam would open its collider again on the corpse.
    StopBeam();
}

void CasterBoss::DeathPose(DeathKind /*kind*/) {
    if (ani) ani->SetTrigger("Die");
}

// ---- The laser ----

// A thin line for a second, then the beam widens and hurts until three seconds, all standing.
void CasterBoss::StartLaser() {
    SetAgent(false);
    waitUseSkill = true;
    attackTimer = fixedAttackDelay;
    if (engine::LineRenderer* strip = line.get()) {
        strip->startWidth = kLaserThinWidth;
        strip->endWidth = kLaserThinWidth;
        strip->gameObject().SetActive(true);
    }
    laserFiring_ = true;
    Announce("fires its laser");
    AfterRealSeconds(kLaserFiresAt, &CasterBoss::FireLaser);
    AfterRealSeconds(kLaserEndsAt, &CasterBoss::EndLaser);
}

void CasterBoss::FireLaser() {
    engine::LineRenderer* strip = line.get();
    if (strip == nullptr || !laserFiring_) return;
    if (GameManager::instance != nullptr && GameManager::instance->yellow) {
        strip->SetSharedMaterial(GameManager::instance->yellow);
    }
    const engine::Ref<CasterBoss> self(this);
    beam_ = engine::Tween::Number(kLaserThinWidth, kLaserFullWidth, kLaserWidens,
                                  [self](float width) {
                                      if (CasterBoss* boss = self.get()) boss->BeamStep(width);
                                  })
                .SetTarget(line);
}

void CasterBoss::BeamStep(float width) {
    engine::LineRenderer* strip = line.get();
    if (strip == nullptr || !laserFiring_ || !isAlive) return;
    if (engine::Collider* reach = LineCollider(strip)) reach->SetEnabled(true);
    if (ani) ani->SetBool("Shake Head", true);
    strip->startWidth = width;
    strip->endWidth = width;
}

void CasterBoss::EndLaser() {
    StopBeam();
    laserFiring_ = false;
    if (engine::LineRenderer* strip = line.get()) {
        if (engine::Collider* reach = LineCollider(strip)) reach->SetEnabled(false);
        strip->gameObject().SetActive(false);
        if (lineMaterial) strip->SetSharedMaterial(lineMaterial);
    }
    if (ani) ani->SetBool("Shake Head", false);
    waitUseSkill = false;
    // A fallen boss stays where it fell.
    if (isAlive) SetAgent(true);
    attackCount = 0;
}

// A beam still widening on a stopped or slowed clock would open the collider after the laser ended.
void CasterBoss::StopBeam() {
    if (beam_) engine::Tween::Kill(beam_);
    beam_ = {};
}
