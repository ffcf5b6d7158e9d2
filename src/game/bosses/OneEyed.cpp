/*
 * Runs the boss to its goal and counts down there to a swing, while the clip's own events open and
 * close the hit collider, so the blow follows the animation.
 */
#include "game/bosses/OneEyed.hpp"

#include "game/core/GameManager.hpp"
#include "game/magic/PlayerMagic.hpp"

namespace {

constexpr int kDaggerDialogue = 0;

}  // namespace

void OneEyed::OnEnable() {
    MeleeBoss::OnEnable();
    if (freeLookCamera) freeLookCamera->yAxis.value = 0.0f;
}

void OneEyed::Damage(PlayerMagic& tempMagic) {
    // Asked for before the base handles the hit, so the stop does not depend on what the base does
    // with it.
    if (!tempMagic.isProjectile && GameManager::instance != nullptr) GameManager::instance->HitStop(hitStopSeconds);
    MeleeBoss::Damage(tempMagic);
}

// The rebind before it has already stopped the run.
void OneEyed::MeetingPose() {
    if (ani) ani->SetBool("Shake Head", true);
}

void OneEyed::FightPose() {
    if (ani) ani->SetBool("Shake Head", false);
}

void OneEyed::DeathPose(DeathKind) {
    if (ani) ani->SetTrigger("Die");
}

int OneEyed::DeathDialogue(DeathKind kind) const {
    return kind == DeathKind::Dagger ? kDaggerDialogue : dialogueNumber;
}

void OneEyed::Fight(float dt) {
    // Set again every fighting frame, so a walker halted earlier can move once the goal is no
    // longer reached.
    if (pathAgent) pathAgent->canMove = true;
    if (AtGoal()) {
        HoldAtGoal();
        if (ani) ani->SetBool("Run", false);
        attackTimer -= dt;
        if (attackTimer < 0.0f) {
            attackTimer = fixedAttackDelay;
            if (ani) ani->SetTrigger("Melee Right Attack 02");
        }
        return;
    }
    RunToGoal("Run");
}

void OneEyed::AniEvent(std::string_view str) {
    if (str == "StartAttack") OpenBlow(true);
    if (str == "EndAttack") OpenBlow(false);
}
