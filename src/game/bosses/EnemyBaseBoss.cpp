/*
 * Carries a boss through one life: OnEnable starts it through Init, the derived boss's frame then
 * calls the sensing, meeting and walking helpers in turn, and Die ends it. Damage comes in through
 * magic hits and trigger contacts, both of which lower hp. The helpers share isAlive, meetPlayer
 * and the gravity hold, so a derived frame tests these before it moves or attacks. Meetings, pulls
 * and freezes end in delayed steps on real time, which keep running while the game clock is
 * stopped. Die clears isAlive before the hand-over, and walking and bites stay refused until the
 * next switch-on.
 */
#include "game/bosses/EnemyBaseBoss.hpp"

#include <cstddef>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kHpBarSeconds = 0.25f;
constexpr float kSpeedRollMin = 0.7f;
constexpr float kSpeedRollMax = 1.3f;
// The wait before the first attack of a stand. WalkOn restores it on each walking frame, so a boss
// that has just arrived counts it down from the full value.
constexpr float kChaseAttackTimer = 1.0f;
constexpr float kDeathCameraSeconds = 4.0f;
constexpr float kCarrySeconds = 1.0f;
constexpr int kRollEnd = 100;  // the intake's rolls are whole numbers 0..99
// Compared with <=, so rolls 0, 1, 2, 3 and 4 pass: five in a hundred, and then the treasure must
// be owned as well.
constexpr int kTreasureFreezeRoll = 4;
constexpr std::size_t kFreezeTreasure = 1;

// Without a save manager this is false, and a boss with meetEvent set then meets by distance.
bool BossAnimations() {
    return SaveManager::instance != nullptr && SaveManager::instance->bossAni;
}

}  // namespace

// ---- Creation, reset and switch-off ----

void EnemyBaseBoss::Awake() {
    engine::GameObject& self = gameObject();
    // Taken once, before a carry-off can shrink the body; Init puts this scale back for every
    // life.
    originalScale = transform().localScale();
    aIDestination = self.GetComponent<engine::DestinationSetter>();
    rVO = self.GetComponent<engine::AvoidanceAgent>();
    // References already set are kept; the lookup on the boss's own object fills in empty ones.
    if (!ani) ani = self.GetComponent<engine::Animator>();
    if (!pathAgent) pathAgent = self.GetComponent<engine::PathAgent>();
    if (!rangeSensor) rangeSensor = self.GetComponent<engine::RangeSensor>();
    if (engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.get()) {
        originalMaterial = body->sharedMaterial();
        if (const engine::Material* look = originalMaterial.get()) originalColor = look->color();
    }
}

void EnemyBaseBoss::OnEnable() {
    // Counted up before anything else, so steps scheduled from here on belong to the new life and
    // those of the last one no longer match.
    ++life_;
    if (aIDestination) aIDestination->target = nullptr;
    target = nullptr;
    SetAgent(true);
    Init();
    isAlive = true;
    hp = fullHp;
    // The meeting stops the game clock, so the animator has to run on unscaled time for its pose
    // to move. MeetByDistance and Die return it to game time.
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    RefreshHP();
}

// Every life starts whole: no open blow, no ice, no hold, a fresh walking pace.
void EnemyBaseBoss::Init() {
    // A carry-off may still be shrinking and moving the body; left running, its tweens would
    // overwrite the scale and position set below.
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
    if (pathAgent) pathAgent->canMove = false;
    transform().SetLocalScale(originalScale);
    if (ani) ani->Rebind();
    SwitchOffHitObjects();
    EndFreeze();
    hp = fullHp;
    // Rolled anew in each life, so bosses with the same moveSpeed differ: a moveSpeed of 2 gives a
    // top speed between 1.4 and 2.6.
    if (pathAgent) pathAgent->maxSpeed = moveSpeed * gameObject().world().random().Range(kSpeedRollMin, kSpeedRollMax);
    isAlive = true;
    attackTimer = kChaseAttackTimer;
    if (skinnedMeshRenderer) {
        // Comes after EndFreeze has put the original material back, so the alpha is set on the
        // boss's own look and not on the ice.
        engine::Material& body = skinnedMeshRenderer->material();
        engine::Color color = body.color();
        color.a = 1.0f;
        body.SetColor(color);
    }
    const engine::Vector3 here = transform().position();
    // Only the height is reset; x and z stay where the boss was placed.
    transform().SetPosition({here.x, startHeight, here.z});
    gravity = false;
    gravityTransform = nullptr;
    hold_.Clear();
    frozen = false;
    meetPlayer = false;
    carriedOff_ = false;
}

// Nothing of this life may show in the next: no open blow, no ice, no cinematic view or pose.
void EnemyBaseBoss::OnDisable() {
    EnableComponent(rVO, false);
    target = nullptr;
    SwitchOffHitObjects();
    EndFreeze();
    if (freeLookCamera) freeLookCamera->gameObject().SetActive(false);
    ShowObject(nameTextCanvas, false);
    // The delayed EndCinematic does nothing after a switch-off, so the mage has to be released
    // here or it would stay held. The flag keeps a boss that is not in its cinematic from
    // releasing it.
    if (cinematic_) {
        cinematic_ = false;
        BossSteps::ReleaseMage();
    }
}

void EnemyBaseBoss::VisitRefs(engine::RefVisitor& visit) {
    // The base visits its own references first. Each Ref declared in this class follows, and the
    // hold passes on whatever it keeps.
    DefaultEnemy::VisitRefs(visit);
    visit(hpBar);
    visit(skinnedMeshRenderer);
    visit(originalMaterial);
    visit(iceFog);
    visit(aIDestination);
    visit(rVO);
    visit(rangeSensor);
    visit(target);
    visit(enemyAttack);
    visit(freeLookCamera);
    visit(gravityTransform);
    visit(nameTextCanvas);
    hold_.Visit(visit);
}

void EnemyBaseBoss::SwitchOffHitObjects() {
    if (enemyAttack) enemyAttack->gameObject().SetActive(false);
    CloseBlows();
    if (ani) ani->speed = 1.0f;
}

// ---- The bar, effects, texts and the walker ----

void EnemyBaseBoss::RefreshHP() {
    // The tween's callbacks capture this copy instead of the boss and test it on each call, so the
    // bar may disappear in mid-tween.
    const engine::Ref<engine::Image> bar = hpBar;
    if (!bar) return;
    // Hits can come faster than the bar moves. The old tween is dropped and the new one starts
    // from the fill now shown, so two never pull at the same bar.
    engine::Tween::KillAll(bar);
    if (bar->fillAmount() > 1.0f) bar->SetFillAmount(1.0f);
    // With 150 of 600 left the bar runs to 0.25; a fullHp of zero gives an empty bar instead of a
    // division by zero.
    const float fill = fullHp != 0.0f ? hp / fullHp : 0.0f;
    engine::Tween::To(
        bar, [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar](float value) {
            if (bar) bar->SetFillAmount(value);
        },
        fill, kHpBarSeconds);
}

void EnemyBaseBoss::DamageEffect(std::string_view str) {
    EnemySteps::HitEffect(str, transform());
}

void EnemyBaseBoss::ShowText(std::string_view text, const engine::Color& color) const {
    EnemySteps::ShowText(transform(), text, color);
}

void EnemyBaseBoss::SetAgent(bool on) {
    EnableComponent(pathAgent, on);
}

void EnemyBaseBoss::Bite(bool open) {
    // Closing works in any state, while opening needs a living boss, since a clip's event can
    // still arrive after the fall.
    if (enemyAttack) enemyAttack->gameObject().SetActive(open && isAlive);
}

void EnemyBaseBoss::ResumeAgent() {
    if (isAlive) SetAgent(true);
}

engine::Vector3 EnemyBaseBoss::AimPoint() const {
    if (const engine::GameObject* aimed = target.get()) return aimed->transform().position();
    if (Player::instance != nullptr) return Player::instance->transform().position();
    // With neither target nor mage, a point one step ahead keeps the boss's present facing.
    return transform().position() + transform().forward();
}

void EnemyBaseBoss::FaceTarget() {
    engine::Tween::LookAt(engine::Ref<engine::Transform>(transform()), AimPoint(), 0.0f);
}

// ---- Meeting and chase ----

void EnemyBaseBoss::SenseTarget() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
}

bool EnemyBaseBoss::PulledThisFrame() {
    if (!gravity) return false;
    // The drift stops as soon as the cast lets go, but the frame stays blocked until the next
    // Gravity check clears the flag.
    if (gravityTransform && hold_.Holds()) EnemySteps::DriftToward(transform(), gravityTransform->position());
    return true;
}

bool EnemyBaseBoss::Meet() {
    if (meetPlayer) return true;
    // Returns true even while the mage is unseen. The frame goes on, but Chasing stays false
    // because meetPlayer is not yet set.
    if (meetEvent && BossAnimations()) {
        const engine::GameObject* seen = target.get();
        if (seen != nullptr && seen->CompareTag("Player")) StartCinematic();
        return true;
    }
    const Player* mage = Player::instance;
    // Both sides are squared: a meetSqrDistance of 100 means 10 units, and a mage at exactly that
    // distance is met.
    if (mage == nullptr || engine::SqrDistance(mage->transform().position(), transform().position()) > meetSqrDistance) {
        return false;
    }
    MeetByDistance();
    return true;
}

void EnemyBaseBoss::StartCinematic() {
    cinematic_ = true;
    BossSteps::OpenMeeting(freeLookCamera.get(), meeting);
    if (ani) ani->Rebind();
    MeetingPose(true);
    // Set at once so that the next frame cannot start a second cinematic. The destination stays
    // empty until EndCinematic, which keeps Chasing false and the boss in place meanwhile.
    meetPlayer = true;
    AfterRealSeconds(meeting.nameFrom, &EnemyBaseBoss::ShowName);
    AfterRealSeconds(meeting.end, &EnemyBaseBoss::EndCinematic);
    engine::Time::SetTimeScale(0.0f);
}

void EnemyBaseBoss::ShowName() {
    ShowObject(nameTextCanvas, true);
}

// The cinematic's end gives the clock back only while the meeting still owns it: a boss that fell during
// its meeting left the clock to the boss-death sequence and the roulette, and an open panel keeps its own.
void EnemyBaseBoss::EndCinematic() {
    cinematic_ = false;
    // Stands before the isAlive test because the mage must be released even when the boss fell
    // during its meeting.
    BossSteps::ReleaseMage();
    ShowObject(nameTextCanvas, false);
    if (!isAlive) return;
    BossSteps::GiveClockBack();
    if (freeLookCamera) freeLookCamera->gameObject().SetActive(false);
    if (pathAgent) pathAgent->canMove = true;
    EnableComponent(rVO, true);
    MeetByDistance();
    MeetingPose(false);
}

void EnemyBaseBoss::MeetByDistance() {
    meetPlayer = true;
    if (aIDestination && Player::instance != nullptr) aIDestination->target = Player::instance->transform();
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::Normal;
}

bool EnemyBaseBoss::Chasing() const {
    return target && meetPlayer && aIDestination && aIDestination->target;
}

bool EnemyBaseBoss::RetargetNearest() {
    // Sensed afresh, because the target found at the start of the frame may be out of date. When
    // nothing is near, the walker's last destination is left unchanged.
    SenseTarget();
    const engine::GameObject* nearest = target.get();
    if (nearest == nullptr) return false;
    if (aIDestination) aIDestination->target = nearest->transform();
    return true;
}

float EnemyBaseBoss::SqrDistanceToTarget() const {
    return engine::SqrDistance(transform().position(), AimPoint());
}

void EnemyBaseBoss::StandAtGoal(std::string_view walk) {
    if (ani) ani->SetBool(walk, false);
    // Avoidance is off while standing, so that neighbours do not push the boss off its spot;
    // WalkOn turns it back on.
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
    FaceTarget();
}

void EnemyBaseBoss::WalkOn(std::string_view walk) {
    EnableComponent(rVO, true);
    if (pathAgent) pathAgent->canMove = true;
    attackTimer = kChaseAttackTimer;
    if (ani) ani->SetBool(walk, true);
}

// ---- Contact hits ----

void EnemyBaseBoss::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    EnemySteps::Contact(
        other, transform(), *this, [this] { DaggerHit(); },
        [this, &other] { hp -= EnemySteps::CompanionBlow(transform(), other); });
}

void EnemyBaseBoss::DaggerHit() {
    // The blow is worked out from the hp before the hit, and the result is subtracted afterwards.
    hp -= EnemySteps::DaggerBlow(transform(), gameObject().world().random(), daggerNumber, hp, daggerCritical);
    RefreshHP();
    EnemySteps::RedFlash(*this, EnemySteps::kFlashSeconds, true);
    if (hp <= 0.0f) Die();
}

// ---- The magic-hit intake ----

void EnemyBaseBoss::Damage(PlayerMagic& tempMagic) {
    PlayerMagic& m = tempMagic;
    const bool pulled = m.isGravity && gravityAnswer == GravityAnswer::Pull;
    // Comes before the black-hole answers, so a magic that is both gravity and black hole takes
    // hold first. Such a pull also suppresses the resist text for the hole.
    if (pulled) Hold(m);
    const bool resistsGravity = m.isGravity && gravityAnswer == GravityAnswer::Resist;
    const bool resistsHole = m.isBlackhole && isAffectBlackHole && !pulled;
    // Leaves before the texts, the freeze rolls and the damage: the boss dies whatever hp it has,
    // and isAffectBlackHole plays no part.
    if (m.isBlackhole && blackHoleAnswer == BlackHoleAnswer::CarryOff) {
        CarryOff(m);
        return;
    }
    if (resistsGravity || resistsHole) ShowText(Localized::Text("중력저항", "Gravity resist"), engine::Color::black);
    if (resistsHole && blackHoleAnswer == BlackHoleAnswer::ResistOnly) return;
    if (m.isWhirlWind) ShowText(Localized::Text("바람저항", "Wind resist"), engine::Color::green);

    engine::Random& random = gameObject().world().random();
    // Drawn on every hit that gets this far, whether or not the treasure is found.
    if (random.Range(0, kRollEnd) <= kTreasureFreezeRoll && EnemySteps::Treasure(kFreezeTreasure)) {
        Freeze(EnemySteps::kFreezeSeconds);
    }
    // The chance is drawn only for a frost magic, so other hits use up one random number fewer
    // here.
    if (m.frost && random.Value() < EnemySteps::kFrostChance) Freeze(static_cast<float>(m.frostTime));

    const int p = EnemySteps::MagicDamage(m, true, random);
    hp -= static_cast<float>(p);
    RefreshHP();
    EnemySteps::ShowNumber(transform(), p);
    EnemySteps::RedFlash(*this, EnemySteps::kFlashSeconds, true);
    if (hp <= 0.0f) Die();
}

void EnemyBaseBoss::Hold(PlayerMagic& m) {
    gravity = true;
    // The walker is off during the pull, or it would steer against the drift.
    SetAgent(false);
    gravityTransform = m.transform();
    hold_.Take(m);
    AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &EnemyBaseBoss::Gravity);
}

// A cast that has ended, or gone on to another life elsewhere, pulls no more; the next check lets go.
void EnemyBaseBoss::Gravity() {
    if (gravityTransform && hold_.Holds()) {
        AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &EnemyBaseBoss::Gravity);
        return;
    }
    // The walker returns only to a living boss, so a pull that outlasts the boss's death leaves it
    // lying.
    ResumeAgent();
    gravityTransform = nullptr;
    hold_.Clear();
    gravity = false;
}

// A boss a black hole carries away has fallen: its stage goes on through the boss-death sequence.
void EnemyBaseBoss::CarryOff(const PlayerMagic& m) {
    // Read before Die clears isAlive: a boss that had already fallen to something else does not
    // count as carried off.
    carriedOff_ = isAlive;
    Die();
    const engine::Ref<engine::Transform> body(transform());
    engine::Tween::Scale(body, engine::Vector3(0.0f), kCarrySeconds);
    engine::Tween::Move(body, m.transform().position(), kCarrySeconds).SetEase(engine::Ease::OutBack);
}

// ---- Freeze and thaw ----

// Neither freeze stops the boss's frame: its timers run on while the body and the walker stand.
void EnemyBaseBoss::Freeze(float seconds) {
    // A stopped animator also holds back the clip's events, so a skill caught by the ice ends only
    // after the thaw.
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr) {
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    }
    EnemySteps::ShowFreeze(transform());
    ShowObject(iceFog, true);
    SetAgent(false);
    AfterRealSeconds(seconds, &EnemyBaseBoss::Thaw);
}

void EnemyBaseBoss::Thaw() {
    if (ani) ani->speed = 1.0f;
    EnemySteps::Spawn("defrost", transform().position());
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(originalMaterial);
    ShowObject(iceFog, false);
    // Thaw may come after the fall, so the walker goes through the living check here too.
    ResumeAgent();
}

// Whatever froze the boss, it comes back to its next life thawed.
void EnemyBaseBoss::EndFreeze() {
    // Differs from Thaw in spawning no effect and leaving the walker alone, and does no harm to a
    // boss that was never frozen.
    if (ani) ani->speed = 1.0f;
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(originalMaterial);
    ShowObject(iceFog, false);
}

// ---- Death ----

void EnemyBaseBoss::Die() {
    if (!isAlive) return;  // the boss-death sequence runs once per life
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::Normal;
    BossSteps::DeathCut(freeLookCamera.get(), -1);
    // Cleared before the steps below, so that a Bite or ResumeAgent arriving from now on finds a
    // fallen boss.
    isAlive = false;
    // Must come before the death trigger: a boss killed while frozen has an animator speed of 0,
    // and this sets it back to 1 so the death clip can play.
    SwitchOffHitObjects();
    if (ani) ani->SetTrigger("Die");
    AfterRealSeconds(kDeathCameraSeconds, &EnemyBaseBoss::HideBossCamera);
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
    SetAgent(false);
    BossSteps::HandOver(freeLookCamera.get());
    Fallen();
}

void EnemyBaseBoss::HideBossCamera() {
    // If the boss is switched off before the four seconds are over, this step lapses and OnDisable
    // hides the camera instead.
    if (freeLookCamera) freeLookCamera->gameObject().SetActive(false);
}
