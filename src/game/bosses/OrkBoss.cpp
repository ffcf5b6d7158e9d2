#include "game/bosses/OrkBoss.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

OrkBoss::OrkBoss() {
    fallsOnTrigger = true;
}

// Anything its sensor senses starts the cinematic, not only the mage.
bool OrkBoss::MeetsWith(const engine::GameObject&) const {
    return true;
}

// A new life neither spins nor stands stunned.
void OrkBoss::OnEnable() {
    BeginLife();
    ResetFight();
    stun = false;
    ++stuns_;
    ShowObject(stunEffect, false);
    if (ani) {
        ani->SetBool("Spin Attack", false);
        ani->SetBool("Stunned", false);
    }
}

void OrkBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(stunEffect);
    visit(skillEffect);
}

void OrkBoss::MeetingPose() {
    if (ani) ani->SetBool("Wave Hand", true);
}

void OrkBoss::FightPose() {
    if (ani) ani->SetBool("Wave Hand", false);
}

bool OrkBoss::Spinning() const {
    return skillEffect && skillEffect->activeSelf();
}

void OrkBoss::Update() {
    if (!isAlive || frozen || waitUseSkill || Pulled() || !Meet() || !ReadyToChase()) return;
    ChaseAndSpin(engine::Time::deltaTime());
}

// A spin runs on while the boss chases; it ends only once the boss has stood at the goal until its time
// is out.
void OrkBoss::ChaseAndSpin(float dt) {
    if (pathAgent) pathAgent->canMove = true;
    if (Player::instance != nullptr) FaceNow(Player::instance->transform().position());
    if (!pathAgent || !pathAgent->reachedDestination()) {
        RunToGoal("Run");
        return;
    }
    attackTimer -= dt;
    if (attackTimer > 0.0f && !stun && !Spinning()) {
        StartSpin();
    } else if (attackTimer <= 0.0f && !stun) {
        StartStun();
    }
}

void OrkBoss::StartSpin() {
    attackTimer = fixedAttackTime;
    FaceNow(AimPoint());
    if (ani) {
        ani->SetBool("Run", false);
        ani->SetBool("Spin Attack", true);
        ani->speed = spinAnimatorSpeed;
    }
    ShowObject(skillEffect, true);
    Report("spins");
}

// ---- The stun ----

void OrkBoss::StartStun() {
    if (ani) {
        ani->SetBool("Spin Attack", false);
        ani->SetBool("Run", false);
    }
    ShowObject(skillEffect, false);
    if (ani) {
        ani->speed = 1.0f;
        ani->SetBool("Stunned", true);
    }
    ShowObject(stunEffect, true);
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
    stun = true;
    waitUseSkill = true;
    ++stuns_;
    Report("is stunned");
    AfterStunSeconds(fixedStunTimer, &OrkBoss::WakeUp);
}

void OrkBoss::WakeUp() {
    if (ani) ani->SetBool("Stunned", false);
    ShowObject(stunEffect, false);
    AfterStunSeconds(stunRecovery, &OrkBoss::Recover);
}

void OrkBoss::Recover() {
    attackTimer = fixedAttackDelay;
    // A fallen boss stays where it fell.
    if (isAlive) {
        EnableComponent(rVO, true);
        if (pathAgent) pathAgent->canMove = true;
    }
    stun = false;
    waitUseSkill = false;
}

void OrkBoss::Frosted() {
    if (stun) EndStun();
}

// A stun ended early: its own pending steps find another number and leave the next stun alone.
void OrkBoss::EndStun() {
    ++stuns_;
    if (ani) ani->SetBool("Stunned", false);
    ShowObject(stunEffect, false);
    waitUseSkill = false;
    stun = false;
    attackTimer = fixedAttackDelay;
}

void OrkBoss::AfterStunSeconds(float seconds, void (OrkBoss::*step)()) {
    const engine::Ref<OrkBoss> self(this);
    const std::uint32_t lifeNow = life();
    const std::uint32_t stunNow = stuns_;
    engine::Tween::DelayedCall(seconds, [self, lifeNow, stunNow, step] {
        OrkBoss* boss = self.get();
        if (boss != nullptr && boss->IsLife(lifeNow) && boss->stuns_ == stunNow) (boss->*step)();
    }).SetRealTime();
}

// ---- Hits and clip events ----

// The contact handler has already shown the hit's effect and put the magic out.
void OrkBoss::Damage(PlayerMagic& tempMagic) {
    if (Spinning()) return;
    DefaultBoss::Damage(tempMagic);
}

void OrkBoss::AnimationEvent(std::string_view str) {
    if (str == "Magic") RaisePollution();
}

void OrkBoss::RaisePollution() {
    const Player* mage = Player::instance;
    if (mage == nullptr || ObjectPooler::instance == nullptr) return;
    Report("raises pollution around the mage");
    const engine::Vector3 at = mage->transform().position();
    for (int i = 0; i < kPools; ++i) {
        ObjectPooler::instance->SpawnFromPool("PollutionGround",
                                              SpotAround(at, pollutionSpreadMin, pollutionSpreadMax, pollutionHeight));
    }
}
