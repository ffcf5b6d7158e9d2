/*
 * Runs the frame, the meeting, the clip-driven attacks and the damage steps that the flying story
 * bosses share. Update senses a target, settles the meeting, then counts the skill and attack
 * timers; casts and shots only set an animator trigger there, and the clip's event comes back
 * through AnimationEvent to spawn things. The meeting stops the game clock, so its own steps run
 * on real time. A deriving class begins with OpenMeeting and ends with CloseMeeting or CutMeeting,
 * while meeting_ records that the mage's pose is still owed back.
 */
#include "game/bosses/StoryBoss.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

// Counted down like any other value, so a cast whose clip event never arrives is tried again after
// 999 s of game time.
constexpr float kParkedSkill = 999.0f;  // until the clip's event starts the period again
constexpr float kCameraSinkSeconds = 5.0f;
constexpr float kGravityCheckSeconds = 0.5f;
constexpr int kPollutionPools = 6;
constexpr float kPollutionHeight = 0.1f;
constexpr int kInnerRing = 6;
constexpr int kOuterRing = 12;
constexpr float kRingWait = 0.01f;

// Speed 0 freezes the mage's animator for the meeting and 1 lets it play on.
void SetMagePose(float speed) {
    if (Player::instance != nullptr && Player::instance->ani) Player::instance->ani->speed = speed;
}

// Turns at once toward `point` on the level it flies at.
void Face(engine::Transform& self, const engine::Vector3& point) {
    const engine::Vector3 here = self.position();
    // Taking the boss's own height keeps it from tilting up or down; a point straight above or
    // below then gives zero distance and no direction to turn to, so the turn is skipped.
    const engine::Vector3 level{point.x, here.y, point.z};
    if (engine::SqrDistance(level, here) > 0.0f) self.LookAt(level);
}

}  // namespace

void StoryBoss::Awake() {
    DefaultBoss::Awake();
    originalScale_ = transform().localScale();
}

void StoryBoss::OnDisable() {
    DefaultBoss::OnDisable();
    // Ends a ring summoning that is still between two spawns.
    StopAllRoutines();
    ShowObject(dialogueCanvas, false);
    if (meeting_) {
        // Clearing the flag here keeps a later CloseMeeting or CutMeeting from touching the mage's
        // pose again.
        meeting_ = false;
        SetMagePose(1.0f);
    }
}

void StoryBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(firePoint);
    visit(dialogueCanvas);
}

// ---- The frame ----

void StoryBoss::Update() {
    if (!isAlive || frozen || waitUseSkill) return;
    // Hover writes an absolute height, so a pulled boss must leave the frame before it, or each
    // frame would lift it back onto the sine.
    if (gravity) {
        PullTowardGravity();
        return;
    }
    SenseTarget();
    if (!meetPlayer) {
        if (meetEvent) {
            // Not under the title or a panel: the meeting's end would start a clock that is not its own.
            if (target && engine::Time::timeScale() > 0.0f) StartMeeting();
        } else if (!MeetWithoutEvent()) {
            return;
        }
    }
    // During a meeting this still runs but stops at its guard while the walker has no goal;
    // CloseMeeting or MeetWithoutEvent supplies that goal.
    ChaseAndAttack();
    Hover();
}

void StoryBoss::ChaseAndAttack() {
    if (!target || !meetPlayer || !aIDestination || !aIDestination->target) return;
    const float dt = engine::Time::deltaTime();
    skillTimer -= dt;
    skillTimer2 -= dt;
    skillTimer3 -= dt;
    if (skillTimer < 0.0f) {
        // Parked so that the trigger is set once per cast; the period starts again only when the
        // clip reaches its event.
        skillTimer = kParkedSkill;
        if (ani) ani->SetTrigger("Fly Cast Spell 01");
    }
    if (skillTimer2 < 0.0f) {
        skillTimer2 = kParkedSkill;
        if (ani) ani->SetTrigger("Fly Cast Spell 02");
    }
    if (skillTimer3 < 0.0f) {
        const Player* mage = Player::instance;
        if (mage != nullptr && !mage->stun) DropMarker(AimPoint(), "StunExplosion");
        // The marker has no clip event, so its period restarts here. It restarts for a stunned
        // mage too: that marker is dropped, not postponed.
        skillTimer3 = fixedSkillTimer3;
    }
    if (pathAgent) pathAgent->canMove = true;
    if (Player::instance != nullptr) Face(transform(), Player::instance->transform().position());
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAtGoal("Fly Forward");
        Face(transform(), AimPoint());
        // Counts only while the boss stands at its goal. Walking off pauses the delay and keeps
        // what is left of it.
        attackTimer -= dt;
        if (attackTimer < 0.0f) {
            attackTimer = fixedAttackDelay;
            ++attackCount;
            if (ani) ani->SetTrigger("Fly Longbow Shoot Attack 01");
        }
    } else {
        RunToGoal("Fly Forward");
    }
}

void StoryBoss::Hover() {
    tempY += engine::Time::deltaTime();
    const engine::Vector3 here = transform().position();
    // The height swings between 0 and 2 about once every 3.14 s: tempY 0 gives 1, 0.785 gives 2,
    // 2.356 gives 0. It replaces the old height, while x and z stay as the walker left them.
    transform().SetPosition({here.x, std::sin(2.0f * tempY) + 1.0f, here.z});
}

// ---- Meeting ----

void StoryBoss::OpenMeeting(float cameraAxis) {
    SetMagePose(0.0f);
    meeting_ = true;
    // Set at once so that the next Update does not open a second meeting.
    meetPlayer = true;
    if (UIManager::instance != nullptr) UIManager::instance->ShowWarningBossAppear();
    engine::FreeLookCamera* camera = freeLookCamera.get();
    if (camera != nullptr) camera->yAxis.value = cameraAxis;
    ShowBossCamera(true);
    if (camera != nullptr) {
        const engine::Ref<engine::FreeLookCamera> view(camera);
        // Real time is needed because the clock stops below. The lambda holds a Ref, so a camera
        // destroyed before the 5 s are over is simply skipped.
        engine::Tween::Number(1.0f, 0.0f, kCameraSinkSeconds,
                              [view](float value) {
                                  if (view) view->yAxis.value = value;
                              })
            .SetTarget(view)
            .SetRealTime();
    }
    AfterRealSeconds(dialogueFrom, &StoryBoss::ShowDialogue);
    engine::Time::SetTimeScale(0.0f);
}

void StoryBoss::ShowDialogue() {
    if (isAlive) ShowObject(dialogueCanvas, true);
}

// A boss that fell or was caught during its meeting left the clock to its own end; an open panel keeps it.
void StoryBoss::CloseMeeting(std::string_view pose) {
    ShowBossCamera(false);
    ShowObject(dialogueCanvas, false);
    if (meeting_) SetMagePose(1.0f);
    meeting_ = false;
    // What stands above runs for a fallen boss too; what follows would send it walking again and
    // restart a clock it no longer owns.
    if (!isAlive) return;
    ResumeGameClock();
    if (pathAgent) pathAgent->canMove = true;
    EnableComponent(rVO, true);
    // This goal is what lets ChaseAndAttack past its guard, so the timers begin to count only from
    // here.
    if (aIDestination && Player::instance != nullptr) aIDestination->target = Player::instance->transform();
    if (ani) {
        ani->SetBool(pose, false);
        ani->SetBool("Fly Idle", true);
        ani->updateMode = engine::AnimatorUpdateMode::Normal;
    }
}

void StoryBoss::CutMeeting() {
    // Outside a meeting this does nothing, so an ending may call it without asking first.
    if (!meeting_) return;
    meeting_ = false;
    SetMagePose(1.0f);
    ShowObject(dialogueCanvas, false);
    ResumeGameClock();
}

// ---- Clip events and the minion rings ----

void StoryBoss::AnimationEvent(std::string_view str) {
    ObjectPooler* pool = ObjectPooler::instance;
    const Player* mage = Player::instance;
    if (str == "Shoot" && pool != nullptr) {
        const engine::Vector3 from = firePoint ? firePoint->position() : transform().position();
        if (engine::GameObject* shot = pool->GetSpawnFromPool("LastBossAttack", from)) {
            const engine::Vector3 aim = ShotAim();
            // A muzzle exactly on the aim point gives no direction, and the shot then keeps the
            // rotation it was spawned with.
            if (engine::SqrDistance(aim, from) > 0.0f) shot->transform().LookAt(aim);
        }
    }
    if (str == "CastSpell01") {
        engine::Random& random = gameObject().world().random();
        for (int i = 0; i < kPollutionPools && pool != nullptr && mage != nullptr; ++i) {
            const engine::Vector3 at = mage->transform().position();
            // Whole metres with the upper end left out: -20 to 20 draws -20 to 19, so a mage at x
            // = 10 gets pools from x = -10 to x = 29. Each pool draws its own pair.
            const int a = random.Range(pollutionSpreadMin, pollutionSpreadMax);
            const int b = random.Range(pollutionSpreadMin, pollutionSpreadMax);
            pool->SpawnFromPool("PollutionGround",
                                {at.x + static_cast<float>(a), kPollutionHeight, at.z + static_cast<float>(b)});
        }
        // Stands outside the loop so that a cast without a pooler or a mage still restarts the
        // period instead of staying parked.
        skillTimer = fixedSkillTimer;
    }
    if (str == "CastSpell02") {
        StartRoutine(EnemySpawn(), "EnemySpawn");
        // The period counts from the clip's event, not from the last minion of the rings.
        skillTimer2 = fixedSkillTimer2;
    }
}

// Two rings around where the mage stood when the cast began; the first of each on its +z side.
engine::Routine StoryBoss::EnemySpawn() {
    if (Player::instance == nullptr) co_return;
    // Read once, before the first wait, so the rings stay put while the mage runs on.
    spawnPosition = Player::instance->transform().position();
    const engine::WaitSeconds wait{kRingWait};
    for (const auto& [count, radius] : {std::pair{kInnerRing, innerRing}, std::pair{kOuterRing, outerRing}}) {
        for (int i = 0; i < count; ++i) {
            // Even steps around the circle: for the inner ring of 6, i = 1 is 60 degrees, and
            // radius 4 puts it at about x + 3.46, z + 2. The outer ring of 12 steps by 30 degrees.
            const float angle = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
            // Asked again for each minion, since the pooler may go away during a wait.
            if (ObjectPooler::instance != nullptr) {
                ObjectPooler::instance->SpawnFromPool(
                    "commonEnemy", spawnPosition + engine::Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)));
            }
            co_await wait;
        }
    }
}

// ---- Contact and magic ----

void StoryBoss::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag("PlayerMagic")) {
        if (PlayerMagic* magic = hitter.GetComponent<PlayerMagic>()) {
            DamageEffect(magic->hitEffect);
            TakeMagic(*magic);
            // Comes after TakeMagic, which still reads the magic's values.
            if (!magic->dontdisableAfterCrash) hitter.SetActive(false);
        }
    }
    // isAlive is asked again because TakeMagic may have ended the boss in this same call.
    if (hitter.CompareTag("PlayerDagger") && isAlive) TakeDagger();
    if (hitter.CompareTag("FellowAttack") && isAlive) CompanionHit(other);
}

std::int64_t StoryBoss::HitPoints(const PlayerMagic& m) const {
    const SaveManager* record = SaveManager::instance;
    // The record's share is added only for a projectile: power 30 with a record of 12 makes 42,
    // and the same magic as a non-projectile makes 30.
    return static_cast<std::int64_t>(m.power) + (m.isProjectile && record != nullptr ? record->power : 0);
}

void StoryBoss::StartGravity(PlayerMagic& m) {
    gravity = true;
    // The walker is switched off so that it does not steer against the pull.
    SetAgent(false);
    gravityTransform = m.transform();
    AfterRealSeconds(kGravityCheckSeconds, &DefaultBoss::Gravity);
}

void StoryBoss::TakePoints(std::int64_t p) {
    // May go below zero, as 10 less 30 leaves -20. Nothing here ends the boss: the caller must
    // test currentHp afterwards.
    currentHp -= static_cast<float>(p);
    engine::FormatBuffer digits;
    if (ObjectPooler::instance != nullptr) {
        ObjectPooler::instance->DamageText("DamageText", transform().position(), engine::FormatInt(p, digits),
                                           engine::Color::white);
    }
    RefreshHP();
    RedFlash();
}
