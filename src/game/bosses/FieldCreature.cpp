/*
 * Carries a field creature from its first fight to its reward. `FrameTarget` decides whether a
 * frame goes ahead, and `ChaseAndAttack` builds the chase, the skill and the blow on top of it.
 * Hits arrive by touch or through `Damage`; a magic or dagger hit that empties `currentHp` leads
 * through `Fall` to `Die` and the derived `Reward`, while a black hole gets there through
 * `Capture`. Both endings clear `isAlive`, which guards the steps between. Thaws, flash ends and
 * gravity checks are delayed calls on real time, so they can arrive after a death and test the
 * state again themselves.
 */
#include "game/bosses/FieldCreature.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/PopIn.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kHpBarSeconds = 0.25f;
constexpr float kFlashSeconds = 0.15f;
constexpr float kTreasureFreezeSeconds = 10.0f;
// The bound is inclusive: rolls 0, 1, 2, 3 and 4 pass, which is 5 in 100.
constexpr int kTreasureFreezeRoll = 4;  // rolls 0..99 up to this freeze with the second treasure
constexpr std::size_t kFreezeTreasure = 1;
constexpr float kCaptureSeconds = 1.0f;
constexpr float kRideButtonPopSeconds = 0.25f;

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

}  // namespace

// ---- Creation and the first fight ----

void FieldCreature::Awake() {
    // A material assigned beforehand stays the one a thaw restores; otherwise the body's own is
    // taken. The colour is read here, before a flash can turn it red.
    if (const engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.get()) {
        if (!originalMaterial) originalMaterial = body->sharedMaterial();
        if (const engine::Material* look = body->sharedMaterial()) originalColor = look->color();
    }
    originalPos = transform().localPosition();
}

// The first frame of the first fight brings the creature to life.
void FieldCreature::Start() {
    engine::GameObject& self = gameObject();
    ani = self.GetComponent<engine::Animator>();
    rangeSensor = self.GetComponent<engine::RangeSensor>();
    pathAgent = self.GetComponent<engine::PathAgent>();
    aIDestination = self.GetComponent<engine::DestinationSetter>();
    gravity = false;
    frozen = false;
    isAlive = true;
    currentHp = fullHp;
    attackTimer = fixedAttackDelay;
    skillTimer = fixedSkillTimer;
    // `OnEnable` leaves the walker alone while `isAlive` is still false, so the first fight has to
    // switch it on here.
    SetAgent(true);
    RefreshHP();
}

// A fight taken up again after a run reset walks again; the first fight's walker starts in `Start`.
void FieldCreature::OnEnable() {
    if (isAlive) SetAgent(true);
}

// While it waits it neither walks nor strikes.
void FieldCreature::OnDisable() {
    SetAgent(false);
    CloseAttack();
}

// Hands over each engine reference of the class, including those inside `hold_`; a `Ref` field
// added later belongs here too.
void FieldCreature::VisitRefs(engine::RefVisitor& visit) {
    visit(ani);
    visit(hpBar);
    visit(aIDestination);
    visit(pathAgent);
    visit(rangeSensor);
    visit(gravityTransform);
    visit(target);
    visit(skinnedMeshRenderer);
    visit(originalMaterial);
    hold_.Visit(visit);
}

// Revives nothing, and leaves the attack and skill timers, a freeze and a gravity hold as they
// are. The place is restored in local space because `Awake` saved it so.
void FieldCreature::Init() {
    if (!isAlive) return;
    currentHp = fullHp;
    transform().SetLocalPosition(originalPos);
    RefreshHP();
}

// ---- Shared frame steps ----

bool FieldCreature::FrameTarget() {
    // Frost is tested before gravity, so a frozen creature is not drawn along either.
    // `HeldByGravity` moves the creature as it answers, so calling this twice in a frame would
    // pull twice.
    if (!isAlive || frozen) return false;
    if (HeldByGravity()) return false;
    return SenseTarget();
}

// Counts down on game time and fires once below zero, then starts over from `fixedSkillTimer`. The
// animator is rebound before the trigger is set, so the skill starts from a reset animator and the
// trigger is not lost to the reset.
bool FieldCreature::SkillDue(const char* trigger) {
    skillTimer -= engine::Time::deltaTime();
    if (skillTimer >= 0.0f) return false;
    if (ani) ani->Rebind();
    skillTimer = fixedSkillTimer;
    if (ani) ani->SetTrigger(trigger);
    return true;
}

void FieldCreature::ChaseAndAttack(const char* skillTrigger, const char* runBool) {
    if (!FrameTarget()) return;
    const engine::Vector3 at = target->transform().position();
    if (aIDestination) aIDestination->target = target->transform();
    MayMove(true);
    Face(at);
    // A skill ends the frame before the attack timer is touched, so a blow never starts in the
    // same frame as a skill.
    if (SkillDue(skillTrigger)) return;
    // A missing or disabled walker counts as not arrived, so the creature strikes no blow during a
    // freeze that has switched the walker off.
    const engine::PathAgent* walker = pathAgent.get();
    const bool arrived = walker != nullptr && walker->isActiveAndEnabled() && walker->reachedEndOfPath();
    if (!arrived) {
        MayMove(true);
        // Refilled on each frame of walking, so the first blow falls `repeatAttackDelay` after
        // arrival and the later ones `fixedAttackDelay` apart. With 1 and 3, a creature that stays
        // at its goal strikes about 1, 4 and 7 seconds after arriving.
        attackTimer = repeatAttackDelay;
        if (runBool != nullptr && ani) ani->SetBool(runBool, true);
        return;
    }
    if (runBool != nullptr && ani) ani->SetBool(runBool, false);
    MayMove(false);
    Face(at);
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer < 0.0f) {
        attackTimer = fixedAttackDelay;
        if (ani) ani->SetTrigger("attack");
    }
}

bool FieldCreature::SenseTarget() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    return static_cast<bool>(target);
}

engine::Vector3 FieldCreature::AimPoint() const {
    if (const engine::GameObject* aimed = target.get()) return aimed->transform().position();
    if (Player::instance != nullptr) return Player::instance->transform().position();
    return transform().position() + transform().forward();
}

void FieldCreature::Face(const engine::Vector3& point) {
    const engine::Vector3 toward = point - transform().position();
    // Directly above or below the point there is no horizontal direction to turn to, so the old
    // facing stays.
    if (toward.x == 0.0f && toward.z == 0.0f) return;
    transform().SetRotation(engine::YawRotation(toward));
}

// Held by a gravity magic: drawn toward the ground under it, nothing else.
bool FieldCreature::HeldByGravity() {
    // The hold is read from `gravityTransform`, not from the `gravity` flag.
    const engine::Transform* hold = gravityTransform.get();
    if (hold == nullptr) return false;
    EnemySteps::DriftToward(transform(), hold->position());
    return true;
}

void FieldCreature::SetAgent(bool on) {
    EnableComponent(pathAgent, on);
}

// Only the permission to move; it does not enable a walker that `SetAgent` has switched off.
void FieldCreature::MayMove(bool on) {
    if (pathAgent) pathAgent->canMove = on;
}

void FieldCreature::DamageEffect(std::string_view str) {
    EnemySteps::HitEffect(str, transform());
}

void FieldCreature::RefreshHP() {
    // The tween's callbacks hold their own reference to the bar, so they don't depend on the
    // creature still being there. Running tweens on the bar are killed first, or two would write
    // its fill at once.
    const engine::Ref<engine::Image> bar = hpBar;
    if (!bar) return;
    engine::Tween::KillAll(bar);
    // 30 of 120 hit points fill the bar to 0.25. More than full is capped at 1, and a zero
    // `fullHp` gives 0 instead of a division by zero.
    const float fill = fullHp != 0.0f ? std::min(currentHp / fullHp, 1.0f) : 0.0f;
    engine::Tween::To(
        bar, [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar](float value) {
            if (bar) bar->SetFillAmount(value);
        },
        fill, kHpBarSeconds);
}

// ---- Contact ----

// Also while the fighting component is off: a creature that outlived a reset is alive while it waits.
void FieldCreature::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    EnemySteps::Contact(
        other, transform(), *this, [this] { DaggerHit(); }, [this, &other] { CompanionHit(other); });
}

void FieldCreature::DaggerHit() {
    if (!isAlive) return;
    currentHp -= EnemySteps::DaggerBlow(transform(), gameObject().world().random(), EnemySteps::CriticalNumber::Plain);
    RefreshHP();
    RedFlash(EnemySteps::kFlashSeconds);
    if (currentHp <= 0.0f) Fall();
}

// A companion wears the creature down but never ends the fight: the next magic or dagger hit does.
void FieldCreature::CompanionHit(engine::Collider& other) {
    if (!isAlive) return;
    currentHp -= EnemySteps::CompanionBlow(transform(), other);
    RefreshHP();
}

// ---- The magic-hit intake ----

void FieldCreature::Damage(PlayerMagic& tempMagic) {
    // Effects come first and damage last. The hit is not refused for a fallen creature: holds,
    // freezes and numbers still apply, and only the capture and the fall ask for `isAlive`.
    const PlayerMagic& m = tempMagic;
    const engine::Transform& body = transform();
    if (m.isGravity) {
        gravity = true;
        // The pull moves the transform directly, so the walker must be off or it would steer
        // against it. `Gravity` then polls until the hold ends.
        SetAgent(false);
        gravityTransform = m.transform();
        hold_.Take(tempMagic);
        AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &FieldCreature::Gravity);
    }
    if (m.isBlackhole && isAlive) Capture(m);
    if (m.isWhirlWind) EnemySteps::ShowText(body, Localized::Text("바람저항", "Wind resist"), engine::Color::green);

    engine::Random& random = gameObject().world().random();
    // Drawn on every hit, whether or not the treasure is found.
    if (random.Range(0, 100) <= kTreasureFreezeRoll && EnemySteps::Treasure(kFreezeTreasure))
        Freeze(false, kTreasureFreezeSeconds);
    if (m.frost && random.Value() < EnemySteps::kFrostChance) Freeze(true, static_cast<float>(m.frostTime));

    const int p = EnemySteps::MagicDamage(m, true, random);
    currentHp -= static_cast<float>(p);
    EnemySteps::ShowNumber(body, p);
    RefreshHP();
    RedFlash(kFlashSeconds);
    // A captured creature is won already: it falls only once.
    if (isAlive && currentHp <= 0.0f) Fall();
}

// The black hole wins the event: the creature shrinks into it and its reward follows.
void FieldCreature::Capture(const PlayerMagic& m) {
    // Cleared at once, so the damage still to come in the same `Damage` call cannot also make it
    // fall. `dying_` is set here too, because `Die` runs only when the move completes.
    isAlive = false;
    dying_ = true;
    SetAgent(false);
    CloseAttack();
    const engine::Ref<engine::Transform> body(transform());
    engine::Tween::Scale(body, 0.0f, kCaptureSeconds);
    const engine::Ref<FieldCreature> self(this);
    engine::Tween::Move(body, m.transform().position(), kCaptureSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (FieldCreature* creature = self.get()) creature->FinishCapture();
        });
}

// The reward starts before the object is switched off; its delayed steps need only the component
// to exist, not to be active.
void FieldCreature::FinishCapture() {
    Die();
    gameObject().SetActive(false);
}

// Reschedules itself while the magic still holds, and otherwise undoes what the gravity branch of
// `Damage` set.
void FieldCreature::Gravity() {
    if (hold_.Holds()) {
        AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &FieldCreature::Gravity);
        return;
    }
    // A fallen creature stays where it fell.
    if (isAlive) SetAgent(true);
    gravityTransform = nullptr;
    hold_.Clear();
    gravity = false;
}

// ---- Freeze, thaw and flash ----

// Frost stops the frame until the thaw; the treasure's freeze only the body and the walker.
void FieldCreature::Freeze(bool frost, float seconds) {
    // During the treasure's freeze `frozen` stays false, so the creature still turns to its target
    // and its skill timer runs, though its clip stands still.
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr)
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    EnemySteps::ShowFreeze(transform());
    SetAgent(false);
    if (frost) {
        frozen = true;
        AfterRealSeconds(seconds, &FieldCreature::ThawFrost);
    } else {
        AfterRealSeconds(seconds, &FieldCreature::ThawTreasure);
    }
}

void FieldCreature::ThawTreasure() {
    if (gameObject().activeInHierarchy()) Thaw();
}

void FieldCreature::ThawFrost() {
    if (!gameObject().activeInHierarchy()) return;
    Thaw();
    frozen = false;
}

// Shared by both thaws; only `ThawFrost` also clears `frozen`.
void FieldCreature::Thaw() {
    if (ani) ani->speed = 1.0f;
    EnemySteps::Spawn("defrost", transform().position());
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(originalMaterial);
    // A fallen creature's walker stays off.
    if (isAlive) SetAgent(true);
}

void FieldCreature::RedFlash(float seconds) {
    if (!skinnedMeshRenderer) return;
    skinnedMeshRenderer->material().SetColor(engine::Color::red);
    AfterRealSeconds(seconds, &FieldCreature::EndFlash);
}

// Goes back to the colour saved in `Awake`, not to the one before the flash, so overlapping
// flashes cannot leave the body red. The earliest end among them cuts the others short.
void FieldCreature::EndFlash() {
    if (skinnedMeshRenderer) skinnedMeshRenderer->material().SetColor(originalColor);
}

// ---- Death and reward ----

void FieldCreature::Fall() {
    // The guard keeps the reward from being started twice. Unlike a capture, the object stays
    // active here so that the death clip can play.
    if (!isAlive) return;
    PlayEffect(AudioManager::EffectClips::BossDie);
    isAlive = false;
    if (ani) ani->SetTrigger("die");
    SetAgent(false);
    CloseAttack();
    Die();
}

void FieldCreature::Die() {
    dying_ = true;
    Reward();
}

void FieldCreature::PopRideButton() {
    // The ride is unlocked in the save even when there is no UI to show its button.
    if (SaveManager::instance != nullptr) SaveManager::instance->canRide = true;
    if (UIManager::instance != nullptr) PopIn(UIManager::instance->rideButton, kRideButtonPopSeconds);
    PlayEffect(AudioManager::EffectClips::Buy);
}

void FieldCreature::ShowDesc(std::string_view text) {
    if (UIManager::instance != nullptr && UIManager::instance->descText) UIManager::instance->descText->SetText(text);
}

// The dust where it stood, and it is gone.
void FieldCreature::Vanish() {
    EnemySteps::Spawn("Dust", transform().position());
    PlayEffect(AudioManager::EffectClips::Select);
    ShowDesc("");
    gameObject().SetActive(false);
}
