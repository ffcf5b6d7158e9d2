/*
 * Carries a boss from its creation through the meeting, the chase, the hits and freezes to its
 * fall. Control enters from three sides: the frame code of a boss class calls steps such as Meet,
 * Pulled and ReadyToChase, contacts come in through OnTriggerEnter, and delayed steps return
 * through AfterRealSeconds, which drops them once the life number has moved on. Magic and dagger
 * hits both lower `currentHp` and end in Die, which `isAlive` lets through once per life. Awake
 * has to run first, because it gathers the components, the original look and the hit colliders
 * that later steps switch and restore.
 */
#include "game/bosses/DefaultBoss.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/math/Random.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/DamageSum.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kHpBarSeconds = 0.25f;
// RunToGoal writes this on each call, so a boss that has just arrived waits up to a second before
// its blow, whatever its own attack delay is.
constexpr float kChaseAttackTimer = 1.0f;
constexpr float kEffectHeight = 1.0f;
constexpr float kGravityPullSpeed = 4.0f;
// A hold can outlast its cast by up to this long, since the release is noticed only at the next
// check.
constexpr float kGravityCheckSeconds = 0.5f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kTreasureFreezeSeconds = 10.0f;
// The draw is a whole number from 0 to 99, so 0 to 4 pass: 5 chances in 100.
constexpr int kTreasureFreezeBelow = 5;  // of 100
constexpr float kFrostChance = 0.8f;
constexpr float kDeathCameraSeconds = 4.0f;
constexpr int kDaggerBonus = 15;
constexpr int kCriticalBelow = 20;  // of 100
constexpr float kCriticalMin = 2.0f;
constexpr float kCriticalMax = 3.0f;
constexpr float kCriticalHitStop = 0.2f;
constexpr float kFireWandMin = 1.1f;
constexpr float kFireWandMax = 1.5f;
constexpr std::size_t kFireWandTreasure = 0;
constexpr std::size_t kFreezeTreasure = 1;

SaveManager* Record() {
    return SaveManager::instance;
}

// Without a record, or with an index past the end of its list, the treasure counts as not found.
bool Treasure(std::size_t index) {
    const SaveManager* record = Record();
    return record != nullptr && index < record->findedTreasurebox.size() && record->findedTreasurebox[index];
}

// The record's power is input: the sums it takes part in are formed wide and clamped.
int RecordPower() {
    return Record() != nullptr ? Record()->power : 0;
}

// Whole numbers beyond 16,777,216 may be rounded here, as a float holds no more digits than that
// exactly.
float AsFloat(std::int64_t value) {
    return static_cast<float>(value);
}

}  // namespace

// ---- Creation, reset and switch-off ----

void DefaultBoss::Awake() {
    engine::GameObject& self = gameObject();
    pathAgent = self.GetComponent<engine::PathAgent>();
    ani = self.GetComponent<engine::Animator>();
    aIDestination = self.GetComponent<engine::DestinationSetter>();
    rVO = self.GetComponent<engine::AvoidanceAgent>();
    rangeSensor = self.GetComponent<engine::RangeSensor>();
    // The look is taken before a hit can change it: Thaw and EndFreeze put this material back,
    // EndFlash this colour.
    if (engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.get()) {
        originalMaterial = body->sharedMaterial();
        if (const engine::Material* look = originalMaterial.get()) originalColor = look->color();
    }
    if (aIDestination) aIDestination->target = nullptr;
    target = nullptr;
    SetAgent(true);
    // The walker is on but may not move; StartChaseOfMage or Pursue gives it leave.
    if (pathAgent) pathAgent->canMove = false;
    isAlive = true;
    currentHp = fullHp;
    if (pathAgent) pathAgent->maxSpeed = speed;
    // Each OnEnable puts the boss back here, so the local position at creation is the starting
    // point of its later lives.
    originalpos = transform().localPosition();

    // Every blow collider under the boss, so none is left open by a cut clip.
    records_.clear();
    self.GetComponentsInChildren(records_, true);
    for (EnemyAttack* record : records_) {
        // A blow on the boss's own object is passed over, so that SwitchOffHitObjects does not
        // disable a collider of the boss itself. One inside a hit object is left out because that
        // object's activation already switches it.
        if (record == nullptr || &record->gameObject() == &self || InHitObject(record->transform())) continue;
        if (engine::Collider* reach = record->gameObject().GetComponent<engine::Collider>()) {
            hitColliders_.emplace_back(reach);
        }
    }
}

// Climbs from `part` toward the boss and stops below it. The part itself is tested too, so a blow
// that sits directly on a hit object counts as inside it.
bool DefaultBoss::InHitObject(const engine::Transform& part) const {
    for (const engine::Transform* at = &part; at != nullptr && at != &transform(); at = at->parent()) {
        for (const engine::Ref<engine::GameObject>& object : hitObjects) {
            if (object.get() == &at->gameObject()) return true;
        }
    }
    return false;
}

// Begins the new life before anything else, so delayed steps of the old one are already stale when
// health and place are reset. The fight flags and skill countdowns are not touched here;
// ResetFight sets those.
void DefaultBoss::OnEnable() {
    BeginLife();
    currentHp = fullHp;
    transform().SetLocalPosition(originalpos);
    isAlive = true;
    SetAgent(true);
    EnableComponent(aIDestination, true);
}

void DefaultBoss::BeginLife() {
    ++life_;
    SwitchOffHitObjects();
}

// The number alone is not enough: it moves only when the next life begins, so a boss that is
// switched off still carries the old one. The activity test covers that gap.
bool DefaultBoss::IsLife(std::uint32_t life) const {
    return life == life_ && gameObject().activeInHierarchy();
}

// Nothing of this life may show in the next: no open blow, no ice, no cinematic view.
void DefaultBoss::OnDisable() {
    SwitchOffHitObjects();
    EndFreeze();
    ShowBossCamera(false);
    ShowObject(nameTextCanvas, false);
    // EndCinematic is a delayed step and is dropped once the boss is off, so a meeting cut short
    // has to release the mage here.
    if (cinematic_) {
        cinematic_ = false;
        BossSteps::ReleaseMage();
    }
    target = nullptr;
}

void DefaultBoss::VisitRefs(engine::RefVisitor& visit) {
    visit(skinnedMeshRenderer);
    visit(originalMaterial);
    visit(hpBar);
    visit(ani);
    visit(iceFog);
    visit(aIDestination);
    visit(pathAgent);
    visit(rVO);
    visit(rangeSensor);
    visit(target);
    visit(freeLookCamera);
    visit(gravityTransform);
    visit(gravityCast_);
    visit(nameTextCanvas);
    visit.Each(hitObjects);
    visit.Each(hitColliders_);
}

void DefaultBoss::SwitchOffHitObjects() {
    for (const engine::Ref<engine::Collider>& reach : hitColliders_)
        EnableComponent(reach, false);
    for (const engine::Ref<engine::GameObject>& object : hitObjects)
        ShowObject(object, false);
    // A freeze holds the animator at speed 0. Die passes through here before its death pose, so a
    // boss killed while frozen can still play its fall.
    if (ani) ani->speed = 1.0f;
}

// ---- The bar, effects and texts ----

void DefaultBoss::RefreshHP() {
    // The tween's functions hold their own reference to the bar and not the boss, and test it on
    // each step, so the bar may go away while it is still moving.
    const engine::Ref<engine::Image> bar = hpBar;
    if (!bar) return;
    // Two tweens on one bar would both write its fill, so the earlier one goes before the new one
    // starts from the fill shown now.
    engine::Tween::KillAll(bar);
    // With 150 of 200 points the bar moves to 0.75; a boss with no full health set gets an empty
    // bar instead of a division by zero.
    const float fill = fullHp != 0.0f ? currentHp / fullHp : 0.0f;
    engine::Tween::To(
        bar, [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar](float value) {
            if (bar) bar->SetFillAmount(value);
        },
        fill, kHpBarSeconds);
}

void DefaultBoss::DamageEffect(std::string_view str) {
    if (str.empty() || ObjectPooler::instance == nullptr) return;
    const engine::Vector3 here = transform().position();
    ObjectPooler::instance->SpawnFromPool(str, {here.x, kEffectHeight, here.z});
}

// Texts appear at the boss's first child, so the order of its children matters; a boss without
// children shows them at its own position.
engine::Vector3 DefaultBoss::AnchorPosition() const {
    const engine::Transform* anchor = transform().GetChild(0);
    return anchor != nullptr ? anchor->position() : transform().position();
}

void DefaultBoss::ShowText(std::string_view text, const engine::Color& color) const {
    if (ObjectPooler::instance != nullptr)
        ObjectPooler::instance->DamageText("DamageText", AnchorPosition(), text, color);
}

engine::Vector3 DefaultBoss::AimPoint() const {
    if (const engine::GameObject* aimed = target.get()) return aimed->transform().position();
    if (Player::instance != nullptr) return Player::instance->transform().position();
    // With neither target nor mage the aim lies straight ahead, so turning to it keeps the present
    // heading.
    return transform().position() + transform().forward();
}

engine::Vector3 DefaultBoss::SpotAround(const engine::Vector3& centre, int spreadMin, int spreadMax, float height) {
    engine::Random& random = gameObject().world().random();
    // The whole-number draw leaves out its upper end, hence the + 1: a spread of -3 to 3 draws
    // from Range(-3, 4). Separate statements keep x drawn before z.
    const float x = centre.x + static_cast<float>(random.Range(spreadMin, spreadMax + 1));
    const float z = centre.z + static_cast<float>(random.Range(spreadMin, spreadMax + 1));
    return {x, height, z};
}

void DefaultBoss::DropMarker(const engine::Vector3& at, std::string_view effect) {
    if (ObjectPooler::instance == nullptr) return;
    engine::GameObject* marker = ObjectPooler::instance->GetSpawnFromPool("EnemyTarget", at);
    // The effect is written at each drop, since a marker from the pool may still carry the one
    // from its last use.
    if (DisableEvent* blast = marker != nullptr ? marker->GetComponent<DisableEvent>() : nullptr) blast->effect = effect;
}

void DefaultBoss::FaceNow(const engine::Vector3& point) {
    if (engine::SqrDistance(point, transform().position()) > 0.0f) transform().LookAt(point);
}

void DefaultBoss::ResetFightState() {
    meetPlayer = false;
    gravity = false;
    waitUseSkill = false;
    frozen = false;
    attackCount = 0;
    attackTimer = fixedAttackDelay;
    skillTimer = fixedSkillTimer;
    skillTimer2 = fixedSkillTimer2;
    skillTimer3 = fixedSkillTimer3;
}

void DefaultBoss::ResetFight() {
    ResetFightState();
    isAlive = true;
    currentHp = fullHp;
    SetAgent(true);
    // The meeting stops the game clock, so the animator must run on unscaled time to play its
    // pose. The start of the chase, a meeting by distance and the fall each put it back to normal.
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    RefreshHP();
}

// Stays true until Gravity clears the flag, so a boss whose cast has just ended stands still,
// unpulled, until the next check.
bool DefaultBoss::Pulled() {
    if (!gravity) return false;
    PullTowardGravity();
    return true;
}

// The target is sensed anew by Meet, so the chase pauses when the sensor finds nothing, even
// though the mage has been met.
bool DefaultBoss::ReadyToChase() const {
    return target && meetPlayer && aIDestination && aIDestination->target;
}

void DefaultBoss::StandAtGoal(std::string_view runFlag) {
    Halt();
    if (ani) ani->SetBool(runFlag, false);
}

void DefaultBoss::RunToGoal(std::string_view runFlag) {
    Pursue();
    if (ani) ani->SetBool(runFlag, true);
    attackTimer = kChaseAttackTimer;
}

void DefaultBoss::SetAgent(bool on) {
    EnableComponent(pathAgent, on);
}

void DefaultBoss::ShowBossCamera(bool on) {
    if (engine::FreeLookCamera* camera = freeLookCamera.get()) camera->gameObject().SetActive(on);
}

// ---- Meeting ----

void DefaultBoss::SenseTarget() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
}

bool DefaultBoss::Meet() {
    SenseTarget();
    // Worked out on each call, so the record's `bossAni` decides between cinematic and distance at
    // that moment.
    const bool cinematic = meetEvent && Record() != nullptr && Record()->bossAni;
    if (cinematic) {
        const engine::GameObject* seen = target.get();
        if (seen != nullptr && MeetsWith(*seen) && !meetPlayer) StartCinematic();
        // True here does not mean that the mage has been met; ReadyToChase still holds the boss
        // back until then.
        return true;
    }
    // Once met, the distance no longer matters, unless `measuresEveryFrame` asks for it again;
    // then the frame ends whenever the mage is outside the square, and MeetByDistance runs again
    // while the mage is inside.
    if (meetPlayer && !measuresEveryFrame) return true;
    const Player* mage = Player::instance;
    // Both sides are squared, which spares a root: a limit of 100 means 10 units. A mage exactly
    // at the limit is met.
    if (mage == nullptr ||
        engine::SqrDistance(mage->transform().position(), transform().position()) > meetSqrDistance) {
        return false;
    }
    MeetByDistance();
    return true;
}

void DefaultBoss::StartCinematic() {
    cinematic_ = true;
    BossSteps::OpenMeeting(freeLookCamera.get(), meeting);
    // Rebinding comes before the pose, so that the pose is set on the animator as rebound and is
    // not lost to it.
    if (ani) ani->Rebind();
    MeetingPose();
    // Keeps Meet from opening the cinematic again on the next frame.
    meetPlayer = true;
    // Both steps count real seconds; with the clock stopped below, game time would not bring them
    // due.
    AfterRealSeconds(meeting.nameFrom, &DefaultBoss::ShowName);
    AfterRealSeconds(meeting.end, &DefaultBoss::EndCinematic);
    engine::Time::SetTimeScale(0.0f);
}

bool DefaultBoss::MeetsWith(const engine::GameObject& seen) const {
    return meetsAnySensed || seen.CompareTag("Player");
}

void DefaultBoss::MeetingPose() {
    if (ani) ani->SetInteger("Animation_int", 4);
}

void DefaultBoss::FightPose() {
    if (ani) ani->SetInteger("Animation_int", 0);
}

void DefaultBoss::SightPose() {
    // Goes through the virtual call, so a boss that overrides only FightPose gets the same pose
    // for both ways of meeting.
    FightPose();
}

void DefaultBoss::ShowName() {
    ShowObject(nameTextCanvas, true);
}

// The cinematic's end gives the clock back only while the meeting still owns it: a boss that fell during
// its meeting left the clock to the boss-death sequence and the roulette, and an open panel keeps its own.
void DefaultBoss::EndCinematic() {
    cinematic_ = false;
    // The mage is released and the name hidden before the test for life, so a boss that fell
    // during its meeting still lets go of both.
    BossSteps::ReleaseMage();
    ShowObject(nameTextCanvas, false);
    if (!isAlive) return;
    BossSteps::GiveClockBack();
    ShowBossCamera(false);
    StartChaseOfMage();
    FightPose();
}

// Sets the goal but does not let the walker move; that is left to Pursue in the chase.
void DefaultBoss::MeetByDistance() {
    SightPose();
    meetPlayer = true;
    if (aIDestination && Player::instance != nullptr) aIDestination->target = Player::instance->transform();
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::Normal;
}

void DefaultBoss::StartChaseOfMage() {
    if (pathAgent) pathAgent->canMove = true;
    EnableComponent(rVO, true);
    if (aIDestination && Player::instance != nullptr) aIDestination->target = Player::instance->transform();
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::Normal;
}

// ---- Chase ----

void DefaultBoss::Halt() {
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
}

void DefaultBoss::HoldAtGoal() {
    Halt();
    engine::Tween::LookAt(engine::Ref<engine::Transform>(transform()), AimPoint(), 0.0f);
}

void DefaultBoss::Pursue() {
    EnableComponent(rVO, true);
    if (pathAgent) pathAgent->canMove = true;
}

// ---- Gravity ----

// A cast that has ended, or gone on to another life elsewhere, pulls no more; the next check lets go.
bool DefaultBoss::HeldByLiveCast() const {
    const PlayerMagic* cast = gravityCast_.get();
    return gravityTransform && cast != nullptr && cast->life() == gravityCastLife_ &&
           cast->gameObject().activeInHierarchy();
}

void DefaultBoss::PullTowardGravity() {
    if (!HeldByLiveCast()) return;
    const engine::Transform* hold = gravityTransform.get();
    const engine::Vector3 here = transform().position();
    // The goal is on the ground below the hold, at height 0, so a magic in the air does not lift
    // the boss.
    const engine::Vector3 under{hold->position().x, 0.0f, hold->position().z};
    // The speed is constant and follows the game clock: a frame of 0.02 s moves the boss 0.08
    // units, and a stopped clock moves it not at all.
    transform().SetPosition(here + engine::Normalized(under - here) * (engine::Time::deltaTime() * kGravityPullSpeed));
}

void DefaultBoss::Gravity() {
    if (HeldByLiveCast()) {
        // The check starts itself again while the cast lives, so no frame code has to watch for
        // the release.
        AfterRealSeconds(kGravityCheckSeconds, &DefaultBoss::Gravity);
        return;
    }
    // A fallen boss stays where it fell.
    if (isAlive) SetAgent(true);
    gravityTransform = nullptr;
    gravityCast_ = nullptr;
    gravity = false;
}

// ---- Contact hits and clip events ----

void DefaultBoss::OnTriggerEnter(engine::Collider& other) {
    ContactHit(other);
}

void DefaultBoss::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AnimationEvent") AnimationEvent(event.stringParameter);
}

void DefaultBoss::AnimationEvent(std::string_view /*str*/) {}

void DefaultBoss::ContactHit(engine::Collider& other) {
    // Between the fall and the switch-off, contacts are ignored, so a fallen boss loses no more
    // health and shows no more texts.
    if (!isAlive) return;
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag("PlayerMagic")) {
        if (PlayerMagic* magic = hitter.GetComponent<PlayerMagic>()) {
            DamageEffect(magic->hitEffect);
            Damage(*magic);
            // Switched off last, because Damage still reads the magic. A gravity cast that goes
            // off here no longer counts as live, so it does not pull and the next check frees the
            // boss.
            if (!magic->dontdisableAfterCrash) hitter.SetActive(false);
        }
    }
    // The dagger's damage is dealt inside the condition: DaggerHit runs only for the dagger's tag,
    // and Die only when that hit leaves no health.
    if (hitter.CompareTag("PlayerDagger") && DaggerHit()) Die(DeathKind::Dagger);
    if (hitter.CompareTag("FellowAttack")) CompanionHit(other);
}

bool DefaultBoss::DaggerHit() {
    engine::Random& random = gameObject().world().random();
    // A record power of 100 gives 115; a critical hit then multiplies it by 2 to 3, for 230 to
    // 345.
    float d = AsFloat(DamageSum::Sum(RecordPower(), kDaggerBonus));
    if (random.Range(0, 100) < kCriticalBelow) {
        d *= random.Range(kCriticalMin, kCriticalMax);
        constexpr std::string_view kCritical = "Critical!!\n";
        // The word and the number share one buffer on the stack, so the text needs no allocation.
        // It lasts only until this block ends.
        std::array<char, kCritical.size() + engine::kFormatBufferSize> text{};
        kCritical.copy(text.data(), kCritical.size());
        const std::string_view digits =
            engine::FormatGrouped(static_cast<double>(d), std::span<char>(text).subspan(kCritical.size()));
        // One view spans both parts, which relies on the digits starting right after the 11
        // characters of the prefix.
        const std::string_view shown(text.data(), kCritical.size() + digits.size());
        if (ObjectPooler::instance != nullptr) {
            ObjectPooler::instance->CriticalDamageText("DamageText", AnchorPosition(), shown, engine::Color::red);
        }
        // A killing blow leaves the clock to the boss-death sequence: a hit stop would restart it too soon.
        if (currentHp - d > 0.0f && GameManager::instance != nullptr) GameManager::instance->HitStop(kCriticalHitStop);
    } else {
        engine::FormatBuffer digits;
        ShowText(engine::FormatFloat(d, digits), engine::Color::white);
    }
    currentHp -= d;
    RefreshHP();
    RedFlash();
    return currentHp <= 0.0f;
}

// A companion wears the boss down but never ends the fight: no bar, no flash, no death.
void DefaultBoss::CompanionHit(engine::Collider& other) {
    DamageEffect("projectileFlash");
    const FellowAttack* blow = other.gameObject().GetComponent<FellowAttack>();
    const GameManager* registry = GameManager::instance;
    // The flash has already been shown, so a blow that cannot be matched to a companion is seen
    // but takes no health.
    if (blow == nullptr || registry == nullptr) return;
    const Fellow* fellow = nullptr;
    if (blow->job == Fellow::Job::Knight) fellow = registry->knight.get();
    if (blow->job == Fellow::Job::Archer) fellow = registry->archer.get();
    if (fellow == nullptr) return;
    // Health may drop to zero or below here; the fall then comes with the next magic or dagger hit
    // that deals its damage.
    currentHp -= static_cast<float>(fellow->attackPower);
    if (companionsMoveBar) RefreshHP();
}

// ---- The magic-hit intake ----

void DefaultBoss::Damage(PlayerMagic& tempMagic) {
    const PlayerMagic& m = tempMagic;
    if (m.isGravity) {
        gravity = true;
        // The walker is off during the hold, so it does not work against the pull, which sets the
        // position directly.
        SetAgent(false);
        gravityTransform = m.transform();
        gravityCast_ = engine::Ref<PlayerMagic>(tempMagic);
        // Kept beside the reference so that HeldByLiveCast can tell this cast from a later life of
        // the same object. A newer gravity magic overwrites all three and takes over the hold.
        gravityCastLife_ = tempMagic.life();
        AfterRealSeconds(kGravityCheckSeconds, &DefaultBoss::Gravity);
    }
    if (m.isBlackhole && (isAffectBlackHole || resistTextOnEveryBlackHole)) {
        ShowText(Localized::Text("중력저항", "Gravity resist"), engine::Color::black);
        // Leaves before the freezes, the damage and the flash. A gravity hold set above stays in
        // force.
        if (isAffectBlackHole) return;
    }
    // Kept as a function because the wind text is shown either before or after the treasure's
    // freeze roll, as `freezeRollBeforeWindText` says, which decides whether it comes before or
    // after a "Freeze" text.
    const auto windText = [this, &m] {
        if (m.isWhirlWind) ShowText(Localized::Text("바람저항", "Wind resist"), engine::Color::green);
    };
    if (!freezeRollBeforeWindText) windText();

    engine::Random& random = gameObject().world().random();
    // Drawn on every hit that gets this far, whether or not the treasure is found.
    if (random.Range(0, 100) < kTreasureFreezeBelow && Treasure(kFreezeTreasure)) Freeze(kTreasureFreezeSeconds, false);
    if (freezeRollBeforeWindText) windText();
    if (m.frost && random.Value() < kFrostChance) Freeze(static_cast<float>(m.frostTime), true);

    // Only a projectile adds the record's power: magic of 40 with a record of 100 deals 140 as a
    // projectile and 40 otherwise.
    int p = m.isProjectile ? DamageSum::Sum(m.power, RecordPower()) : m.power;
    if (m.fireWand && Treasure(kFireWandTreasure)) {
        // With the treasure, 100 becomes 110 to 150, cut to a whole number so that the text and
        // the health lost agree.
        p = DamageSum::Truncated(static_cast<float>(p) * random.Range(kFireWandMin, kFireWandMax));
    }
    currentHp -= AsFloat(p);
    engine::FormatBuffer digits;
    ShowText(engine::FormatInt(p, digits), engine::Color::white);
    RefreshHP();

    RedFlash();
    // Comes last, so the final hit still shows its number and moves the bar before the fall
    // begins.
    if (currentHp <= 0.0f) Die(DeathKind::Magic);
}

// ---- Freeze, thaw and flash ----

// The treasure's freeze stops the body and the walker but not the boss's frame; frost stops both.
void DefaultBoss::Freeze(float seconds, bool frost) {
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr) {
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    }
    ShowText(Localized::Text("빙결", "Freeze"), engine::Color::blue);
    ShowObject(iceFog, true);
    SetAgent(false);
    if (frost) {
        frozen = true;
        AfterRealSeconds(seconds, &DefaultBoss::ThawFrost);
        // Called once the freeze is fully in place, so an override finds `frozen` set and the
        // walker off.
        Frosted();
    } else {
        AfterRealSeconds(seconds, &DefaultBoss::ThawTreasure);
    }
}

void DefaultBoss::ThawFrost() {
    Thaw(true);
    Thawed();
}

void DefaultBoss::ThawTreasure() {
    Thaw(false);
}

// Undoes what Freeze did to the body. Only frost clears `frozen`, as the treasure's freeze does
// not set it.
void DefaultBoss::Thaw(bool frost) {
    if (frost) frozen = false;
    if (ani) ani->speed = 1.0f;
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool("defrost", transform().position());
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(originalMaterial);
    ShowObject(iceFog, false);
    // A boss that died frozen is still in the same life, so this step still reaches it; the test
    // keeps its walker off.
    if (isAlive) SetAgent(true);
}

// Whatever froze the boss, it comes back to its next life thawed.
void DefaultBoss::EndFreeze() {
    frozen = false;
    if (ani) ani->speed = 1.0f;
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(originalMaterial);
    ShowObject(iceFog, false);
}

void DefaultBoss::RedFlash() {
    if (!skinnedMeshRenderer) return;
    skinnedMeshRenderer->material().SetColor(engine::Color::red);
    AfterRealSeconds(kFlashSeconds, &DefaultBoss::EndFlash);
}

void DefaultBoss::EndFlash() {
    // Uses the colour kept from creation, not the one seen before the flash, so a second hit
    // during a flash cannot make red the lasting colour.
    if (skinnedMeshRenderer) skinnedMeshRenderer->material().SetColor(originalColor);
}

// ---- Death ----

void DefaultBoss::Die(DeathKind kind) {
    if (!isAlive) return;  // the boss-death sequence runs once per life
    // The hook and the cut to the camera run while `isAlive` is still true.
    BeforeFall();
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::Normal;
    BossSteps::DeathCut(freeLookCamera.get(), DeathDialogue(kind));
    isAlive = false;
    // Must come before the death pose, since it also gives a frozen animator its speed back.
    SwitchOffHitObjects();
    DeathPose(kind);
    // Counted in real seconds, so the scale of the game clock does not change how long the camera
    // stays.
    AfterRealSeconds(kDeathCameraSeconds, &DefaultBoss::HideBossCamera);
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
    SetAgent(false);
    BossSteps::HandOver(freeLookCamera.get());
}

void DefaultBoss::DeathPose(DeathKind kind) {
    if (!ani) return;
    // A magic death rebinds and holds "Death_b"; a dagger death, or either death with
    // `fallsOnTrigger` set, fires "Die" with no rebind.
    if (kind == DeathKind::Magic && !fallsOnTrigger) {
        ani->Rebind();
        ani->SetBool("Death_b", true);
    } else {
        ani->SetTrigger("Die");
    }
}

void DefaultBoss::HideBossCamera() {
    ShowBossCamera(false);
}
