/*
 * Gates the frame of a close-fighting boss: a living, unfrozen one is pulled, or else meets and
 * chases, before the derived Fight gets its turn.
 */
#include "game/bosses/MeleeBoss.hpp"

#include "engine/core/Time.hpp"
#include "game/core/Switches.hpp"

void MeleeBoss::OnEnable() {
    BeginLife();
    ResetFight();
}

void MeleeBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(attackCollider);
}

void MeleeBoss::Update() {
    if (!isAlive || frozen) return;
    // A pull takes the whole frame, so no timer counted in Fight runs down meanwhile.
    if (gravity) {
        PullTowardGravity();
        return;
    }
    if (!Meet() || !ReadyToChase()) return;
    Fight(engine::Time::deltaTime());
}

bool MeleeBoss::AtGoal() const {
    return pathAgent && pathAgent->reachedDestination();
}

// A fallen boss opens no blow over its body.
void MeleeBoss::OpenBlow(bool open) {
    // A close request passes even after death; only opening needs a living boss.
    EnableComponent(attackCollider, open && isAlive);
}

void MeleeBoss::StandPose() {
    if (ani) ani->SetFloat("Speed_f", 0.0f);
}

void MeleeBoss::SwingPose() {
    if (!ani) return;
    ani->SetInteger("WeaponType_int", kMeleeWeapon);
    ani->SetInteger("MeleeType_int", kOneHand);
}

void MeleeBoss::RunPose() {
    if (!ani) return;
    ani->SetFloat("Speed_f", 1.0f);
    ani->SetInteger("WeaponType_int", kMeleeWeapon);
    ani->SetInteger("MeleeType_int", kNoBlow);
}
