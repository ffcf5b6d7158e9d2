/*
 * Runs a boss that walks to its goal and there counts down to an axe throw or a spinning dash,
 * picked by distance. A throw starts as an animation trigger, and the axe appears when the clip's
 * "Throw" event arrives. A dash gives the walker another speed and arrival distance and sets
 * waitUseSkill, which leaves Update only the turning. EndDash closes it, called by a real-time
 * delay or by a thaw.
 */
#include "game/bosses/Babarian.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

Babarian::Babarian() {
    fallsOnTrigger = true;
    companionsMoveBar = true;
}

void Babarian::Awake() {
    DefaultBoss::Awake();
    // Read before a dash can overwrite it, since EndDash and OnEnable both restore the walker from
    // this copy.
    if (pathAgent) throwReach_ = pathAgent->endReachedDistance;
}

void Babarian::OnEnable() {
    BeginLife();
    ResetFight();
    // A life that ended in mid-dash leaves the dash's reach on the walker, because the pending end
    // skips a dead boss.
    if (pathAgent) pathAgent->endReachedDistance = throwReach_;
    if (ani) ani->SetBool("Dash", false);
}

void Babarian::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(skillEffect);
    visit(firePoint);
}

void Babarian::MeetingPose() {
    if (ani) ani->SetBool("Chop Tree", true);
}

void Babarian::FightPose() {
    if (ani) ani->SetBool("Chop Tree", false);
}

void Babarian::Update() {
    if (!isAlive || frozen || Pulled()) return;
    if (waitUseSkill) {
        // The walker carries the spin after the mage.
        transform().Rotate({0.0f, dash.turnDegrees * engine::Time::deltaTime(), 0.0f});
        return;
    }
    if (!Meet() || !ReadyToChase()) return;
    ChaseAndAttack(engine::Time::deltaTime());
}

void Babarian::ChaseAndAttack(float dt) {
    if (pathAgent) pathAgent->canMove = true;
    FaceNow(AimPoint());
    // Without a walker the boss never counts as arrived, so it neither throws nor dashes.
    if (!pathAgent || !pathAgent->reachedDestination()) {
        RunToGoal("Run");
        return;
    }
    StandAtGoal("Run");
    // Runs down only at the goal; time spent running there does not count toward the next attack.
    attackTimer -= dt;
    if (attackTimer >= 0.0f) return;
    // Both sides are squared: a setting of 36 means a dash within 6 units.
    if (engine::SqrDistance(AimPoint(), transform().position()) < dash.closeSqrDistance) {
        StartDash();
    } else {
        FaceNow(AimPoint());
        attackTimer = fixedAttackDelay;
        if (ani) ani->SetTrigger("Right Throw");
    }
}

// ---- The spinning dash ----

void Babarian::StartDash() {
    if (pathAgent) {
        pathAgent->canMove = true;
        pathAgent->maxSpeed = dash.speed;
        pathAgent->endReachedDistance = dash.reach;
    }
    waitUseSkill = true;
    Report("spins after the mage");
    ShowObject(skillEffect, true);
    if (ani) ani->SetBool("Dash", true);
    // Numbers this dash for its delayed end. If dash 3 is cut short by a thaw, EndDash raises the
    // count to 4, and the call still holding 3 returns without touching a later dash.
    const std::uint32_t dashNow = ++dashes_;
    const engine::Ref<Babarian> self(this);
    const std::uint32_t lifeNow = life();
    engine::Tween::DelayedCall(dash.seconds, [self, lifeNow, dashNow] {
        Babarian* boss = self.get();
        // A fallen boss's dash ended with its death.
        if (boss == nullptr || !boss->IsLife(lifeNow) || boss->dashes_ != dashNow || !boss->isAlive) return;
        boss->EndDash();
    }).SetRealTime();
}

// A dash ends once: its pending end finds another number after a thaw ended it.
void Babarian::EndDash() {
    ++dashes_;
    waitUseSkill = false;
    ShowObject(skillEffect, false);
    if (ani) ani->SetBool("Dash", false);
    attackTimer = fixedAttackDelay;
    if (pathAgent) {
        pathAgent->maxSpeed = dash.speedAfter;
        pathAgent->endReachedDistance = throwReach_;
    }
    // Drops whatever angle the spin stopped at; the next chase frame faces the mage again.
    transform().SetRotation(engine::kIdentityRotation);
}

void Babarian::Thawed() {
    // Cleared even when the effect is already hidden; in that case the dash number stands, so the
    // pending end still restores the walker.
    waitUseSkill = false;
    if (skillEffect && skillEffect->activeSelf()) EndDash();
}

// ---- Hits and clip events ----

void Babarian::Damage(PlayerMagic& tempMagic) {
    if (tempMagic.isGravity) ShowObject(skillEffect, false);
    DefaultBoss::Damage(tempMagic);
}

void Babarian::AnimationEvent(std::string_view str) {
    if (str == "Throw") ThrowAxe();
}

// The axe flies on its own, turned on the ground toward the mage.
void Babarian::ThrowAxe() {
    if (ObjectPooler::instance == nullptr) return;
    const engine::Vector3 from = firePoint ? firePoint->transform().position() : transform().position();
    engine::GameObject* axe = ObjectPooler::instance->GetSpawnFromPool("Axe", from);
    if (axe == nullptr) return;
    Report("throws an axe");
    const engine::Vector3 to = Player::instance != nullptr ? Player::instance->transform().position() : AimPoint();
    // Measured from the axe's own starting point, so an offset fire point does not skew its
    // heading.
    axe->transform().SetRotation(engine::YawRotation(to - from));
}
