#include "game/bosses/ElfBoss.hpp"

#include "engine/core/Time.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

ElfBoss::ElfBoss() {
    dialogueNumber = 2;
    measuresEveryFrame = true;
}

void ElfBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(attackCollider);
    visit(skillEffect);
}

void ElfBoss::MeetingPose() {
    if (ani) ani->SetBool("Clapping", true);
}

void ElfBoss::FightPose() {
    if (!ani) return;
    ani->SetBool("Clapping", false);
    ani->SetBool("Fly Idle", true);
}

// Without the cinematic a mage beyond the meeting distance stops its timers and attacks, also after the
// meeting; the walker may still carry it.
void ElfBoss::Update() {
    if (!isAlive || frozen || Pulled() || !Meet() || !ReadyToChase()) return;
    skillTimer -= engine::Time::deltaTime();
    if (skillTimer < 0.0f) {
        skillTimer = fixedSkillTimer;
        DropMarkers();
    }
    ChaseAndAttack(pathAgent && pathAgent->remainingDistance() < goalDistance);
}

void ElfBoss::DropMarkers() {
    const Player* mage = Player::instance;
    if (mage == nullptr || ObjectPooler::instance == nullptr) return;
    Report("drops lightning around the mage");
    const engine::Vector3 at = mage->transform().position();
    for (int i = 0; i < calls.markers; ++i)
        DropMarker(SpotAround(at, calls.markerSpreadMin, calls.markerSpreadMax, calls.markerHeight), "EnemyLightning");
}

// A fallen boss opens no blow: its clip may still be running out under the death.
void ElfBoss::AnimationEvent(std::string_view str) {
    engine::GameObject* blow = attackCollider ? &attackCollider->gameObject() : nullptr;
    if (str == "AttackStart" && isAlive) ShowObject(blow, true);
    if (str == "AttackEnd") ShowObject(blow, false);
    if (str == "CastSpell01") Cast();
}

// The summons go on after a fall; a switch-off ends them.
void ElfBoss::Cast() {
    ShowObject(skillEffect, true);
    Report("calls common enemies around the mage");
    const engine::Ref<ElfBoss> self(this);
    const std::uint32_t lifeNow = life();
    for (int i = 0; i < calls.summons; ++i) {
        engine::Tween::DelayedCall(static_cast<float>(i) * calls.summonEvery, [self, lifeNow] {
            if (ElfBoss* boss = self.get()) boss->Summon(lifeNow);
        }).SetRealTime();
    }
}

// Around where the mage stands when the call comes.
void ElfBoss::Summon(std::uint32_t lifeNow) {
    const Player* mage = Player::instance;
    if (!IsLife(lifeNow) || mage == nullptr || ObjectPooler::instance == nullptr) return;
    ObjectPooler::instance->SpawnFromPool(
        "commonEnemy", SpotAround(mage->transform().position(), calls.summonSpreadMin, calls.summonSpreadMax,
                                  calls.summonHeight));
}
