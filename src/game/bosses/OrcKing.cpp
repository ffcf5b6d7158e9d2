#include "game/bosses/OrcKing.hpp"

namespace {

constexpr int kMeetingPose = 1;

}  // namespace

void OrcKing::MeetingPose() {
    if (ani) ani->SetInteger("Animation_int", kMeetingPose);
}

// The attack timer runs only at the goal; on the way it waits a second again.
void OrcKing::Fight(float dt) {
    if (pathAgent) pathAgent->canMove = true;
    if (AtGoal()) {
        HoldAtGoal();
        StandPose();
        attackTimer -= dt;
        if (attackTimer < 0.0f) {
            attackTimer = fixedAttackDelay;
            SwingPose();
        }
        return;
    }
    Pursue();
    RunPose();
    attackTimer = kChaseAttackTimer;
}

void OrcKing::AnimationEvent(std::string_view str) {
    if (str == "OneHand") OpenBlow(true);
    if (str == "EndAttack") {
        OpenBlow(false);
        // One blow per run-out of the timer: the swing does not start again on its own.
        if (ani) ani->SetInteger("MeleeType_int", kNoBlow);
    }
}
