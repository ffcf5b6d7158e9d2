#include "game/bosses/FlyingBoss.hpp"

#include "engine/core/Time.hpp"

FlyingBoss::FlyingBoss() {
    fallsOnTrigger = true;
}

void FlyingBoss::Start() {
    ResetFight();
}

void FlyingBoss::SightPose() {
    if (ani) ani->SetBool("Fly Idle", true);
}

void FlyingBoss::ChaseAndAttack(bool atGoal) {
    if (pathAgent) pathAgent->canMove = true;
    FaceNow(AimPoint());
    if (!atGoal) {
        RunToGoal("Fly Forward");
        return;
    }
    StandAtGoal("Fly Forward");
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer < 0.0f) {
        attackTimer = fixedAttackDelay;
        Attack();
    }
}

// From a fresh count the first cycle has one blow more than every later one: the shot restarts it at 1.
void FlyingBoss::Attack() {
    if (!ani) return;
    if (attackCount < blowsPerCycle) {
        ani->SetTrigger("Fly Melee Right Attack 01");
        ++attackCount;
    } else {
        ani->SetTrigger("Fly Longbow Shoot Attack 01");
        attackCount = 1;
    }
}
