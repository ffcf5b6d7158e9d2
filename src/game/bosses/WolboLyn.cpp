/*
 * Runs a fighter that chases and strikes until its skill timer runs out, then leaps: it rises,
 * aims, dashes and lands. Each stage hands over to the next through Glide or a delayed call, and
 * waitUseSkill marks the leap as running until EndLeap, the one place that undoes it. Delayed
 * steps carry the life and the leap number they began with, so one left over from an earlier life
 * or leap does nothing.
 */
#include "game/bosses/WolboLyn.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

WolboLyn::WolboLyn() {
    fallsOnTrigger = true;
}

// The first frame's set-up; every later switch-on is only the base's.
void WolboLyn::Start() {
    ResetFight();
}

// A leap cut short by the switch-off would hold the next run's boss in the air for good.
void WolboLyn::OnDisable() {
    DefaultBoss::OnDisable();
    if (waitUseSkill) EndLeap();
}

void WolboLyn::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(attackCollider);
    visit(skillCollider);
    visit(skillEffect);
    visit(trail);
}

void WolboLyn::MeetingPose() {
    if (ani) ani->SetBool("Defend", true);
}

void WolboLyn::FightPose() {
    if (!ani) return;
    ani->SetBool("Defend", false);
    ani->SetBool("Run", true);
}

void WolboLyn::Update() {
    // Tested from left to right, so a fallen or frozen boss reaches neither the pull nor the
    // meeting, and a pulled one does not start to meet.
    if (!isAlive || frozen || Pulled() || !Meet() || !ReadyToChase()) return;
    const float dt = engine::Time::deltaTime();
    skillTimer -= dt;
    if (skillTimer > 0.0f) {
        ChaseAndStrike(dt);
    } else if (!waitUseSkill) {
        StartLeap();
    }
}

void WolboLyn::ChaseAndStrike(float dt) {
    if (pathAgent) pathAgent->canMove = true;
    if (Player::instance != nullptr) FaceNow(Player::instance->transform().position());
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal("Run");
        FaceNow(AimPoint());
        // Runs down only at the goal, and StartLeap fills it again, so no strike falls due right
        // after a landing.
        attackTimer -= dt;
        if (attackTimer < 0.0f) {
            attackTimer = fixedAttackDelay;
            if (ani) ani->SetTrigger("Melee Right Attack 01");
        }
    } else {
        RunToGoal("Run");
    }
}

// ---- The leap ----

void WolboLyn::StartLeap() {
    // The walker must be off first, or it would move the boss against the glide.
    SetAgent(false);
    waitUseSkill = true;
    attackTimer = fixedAttackDelay;
    if (ani) ani->SetBool("Fly Idle", true);
    ShowObject(skillEffect, true);
    // Raised before Glide copies it, which makes every step still pending from an earlier leap
    // stale.
    ++leap_;
    Report("leaps");
    Glide(transform().position() + engine::Vector3(0.0f, leap.rise, 0.0f), leap.riseSeconds, &WolboLyn::AimDash);
}

// The dash goes where the target stands now; with nothing sensed, where the mage stands; with no mage, the
// boss comes down where it is.
void WolboLyn::AimDash() {
    if (!target && Player::instance == nullptr) {
        Land();
        return;
    }
    // A point, not a direction. It is fixed here, before the line is shown, so a mage who moves
    // away in time is not followed.
    dir = AimPoint();
    if (engine::TrailRenderer* line = trail.get()) {
        line->gameObject().SetActive(true);
        // The trail runs ahead to the landing point and shows the path before the boss takes it.
        engine::Tween::Move(engine::Ref<engine::Transform>(line->transform()), dir, leap.lineSeconds);
    }
    const engine::Ref<WolboLyn> self(this);
    const std::uint32_t lifeNow = life();
    const std::uint32_t leapNow = leap_;
    engine::Tween::DelayedCall(leap.lineShown, [self, lifeNow, leapNow] {
        WolboLyn* boss = self.get();
        if (boss != nullptr && boss->LeapGoesOn(lifeNow, leapNow)) boss->Dash();
    }).SetRealTime();
}

void WolboLyn::Dash() {
    // Open for the dash alone: the rise does no harm, and EndLeap closes it.
    EnableComponent(skillCollider, true);
    Report("dashes at the mage");
    Glide(dir, leap.dashSeconds, &WolboLyn::Land);
}

void WolboLyn::Land() {
    EndLeap();
    // A boss that has fallen keeps its walker off.
    if (isAlive) SetAgent(true);
}

void WolboLyn::EndLeap() {
    EnableComponent(skillCollider, false);
    if (ani) ani->SetBool("Fly Idle", false);
    if (engine::TrailRenderer* line = trail.get()) {
        // The trail's move must be stopped before the trail is put back, or it would drag it away
        // again. Clearing comes after the jump home, so the jump leaves no streak.
        engine::Tween::KillAll(engine::Ref<engine::Transform>(line->transform()));
        line->transform().SetLocalPosition(engine::Vector3(0.0f));
        line->Clear();
        line->gameObject().SetActive(false);
    }
    ShowObject(skillEffect, false);
    // The next leap is counted from the end of this one.
    skillTimer = fixedSkillTimer;
    waitUseSkill = false;
}

void WolboLyn::Glide(const engine::Vector3& to, float seconds, void (WolboLyn::*then)()) {
    const engine::Ref<WolboLyn> self(this);
    const std::uint32_t lifeNow = life();
    const std::uint32_t leapNow = leap_;
    // The start is fixed once and each step is worked out from it: a rise of 3 from height 0
    // stands at 1.5 when t is 0.5.
    const engine::Vector3 from = transform().position();
    engine::Tween::Number(0.0f, 1.0f, seconds,
                          [self, lifeNow, leapNow, from, to](float t) {
                              WolboLyn* boss = self.get();
                              // A boss that falls in mid-glide stays where it fell; the glide
                              // still completes, and LeapGoesOn then clears the leap up.
                              if (boss != nullptr && boss->isAlive && boss->IsLife(lifeNow) && boss->leap_ == leapNow)
                                  boss->transform().SetPosition(engine::LerpUnclamped(from, to, t));
                          })
        .SetTarget(self)
        .OnComplete([self, lifeNow, leapNow, then] {
            WolboLyn* boss = self.get();
            if (boss != nullptr && boss->LeapGoesOn(lifeNow, leapNow)) (boss->*then)();
        });
}

// A fallen boss's leap ends where it fell, with its walker left off.
bool WolboLyn::LeapGoesOn(std::uint32_t life, std::uint32_t leapNumber) {
    // Stale steps must be turned away before the isAlive test, or an old one could end a newer
    // leap. A cleared waitUseSkill means the leap is already over, as after a switch-off.
    if (!IsLife(life) || leapNumber != leap_ || !waitUseSkill) return false;
    if (isAlive) return true;
    EndLeap();
    return false;
}

// ---- Hits and clip events ----

// A fallen boss opens no blow: its clip may still be running out under the death.
void WolboLyn::AnimationEvent(std::string_view str) {
    if (str == "OneHand" && isAlive) EnableComponent(attackCollider, true);
    // Not tied to isAlive, so a blow that was open when the boss fell is still closed.
    if (str == "EndAttack") EnableComponent(attackCollider, false);
}
