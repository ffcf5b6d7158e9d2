/*
 * Carries a creature from BeginLife to the end of that life. OnTriggerEnter passes on daggers and
 * companions, Damage takes magic, and rules() decides for each kind which hits hold, capture,
 * lift, freeze or hurt. The deaths here go through StopLiving, and the body then leaves by a tween
 * handed to OffAfter, which switches the object off. Tweens and timers outlast the call that
 * starts them, so BeginLife raises life_ and OffAfter compares it before acting.
 */
#include "game/enemies/Creature.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Switches.hpp"
#include "game/magic/PlayerMagic.hpp"

namespace {

constexpr float kPopDelay = 3.0f;
constexpr float kPopGrowth = 1.3f;
constexpr float kPopSeconds = 0.25f;
constexpr int kRollEnd = 100;
constexpr std::size_t kFreezeTreasure = 1;

engine::Ref<engine::Transform> Body(engine::Component& self) {
    return engine::Ref<engine::Transform>(self.transform());
}

}  // namespace

// ---- A life ----

void Creature::BeginLife(float fullHitPoints, engine::Material* body, float height) {
    ++life_;
    // Tweens go before the scale is restored; a pop or capture still running would go on changing
    // it.
    engine::Tween::KillAll(Body(*this));
    CloseAttack();
    transform().SetLocalScale(originalScale);
    if (ani) {
        ani->Rebind();
        ani->speed = 1.0f;  // a freeze of the last life ends with it
    }
    hp = fullHitPoints;
    if (skinnedMeshRenderer) {
        skinnedMeshRenderer->SetSharedMaterial(body);
        engine::Material& shown = skinnedMeshRenderer->material();
        engine::Color color = shown.color();
        color.a = 1.0f;
        shown.SetColor(color);
    }
    ShowObject(iceFog, false);
    whirlWind = nullptr;
    inWhirlWind = false;
    isAlive = true;
    gravity = false;
    gravityTransform = nullptr;
    hold_.Clear();
    const engine::Vector3 at = transform().position();
    transform().SetPosition({at.x, height, at.z});
}

// Every end of a life: no more contacts, no more walking, no claw left open.
void Creature::StopLiving() {
    // Counted once per life: a magic kill that throws the body comes through here twice, from
    // MagicKill and again from FlyAway.
    if (isAlive) ++deaths_;
    isAlive = false;
    CloseAttack();
    StopAvoiding();
    EnableComponent(pathAgent, false);
}

void Creature::VisitRefs(engine::RefVisitor& visit) {
    DefaultEnemy::VisitRefs(visit);
    visit(skinnedMeshRenderer);
    visit(iceFog);
    visit(whirlWind);
    visit(target);
    visit(gravityTransform);
    hold_.Visit(visit);
}

// Rolls in this class go through here, so a kind that overrides it draws them all from its own
// stream.
engine::Random& Creature::Rolls() {
    return gameObject().world().random();
}

// ---- Hits ----

void Creature::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    EnemySteps::Contact(
        other, transform(), *this,
        [this] {
            if (rules().takesDagger) DaggerHit();
        },
        [this, &other] { CompanionHit(other); });
}

void Creature::Damage(PlayerMagic& tempMagic) {
    const PlayerMagic& m = tempMagic;
    const Rules& kind = rules();
    // The order matters: a hold (except PullAndHurt), a capture and a lift return before any
    // freeze roll or damage. A kind that is not captured falls through and is hurt as by other
    // magic.
    if (m.isGravity) {
        Hold(tempMagic);
        if (kind.hold != Rules::Hold::PullAndHurt) return;
    }
    if (m.isBlackhole) {
        if (kind.captured) {
            Capture(m);
            return;
        }
        if (ShowsBlackHoleResist()) EnemySteps::ShowText(transform(), "중력저항", engine::Color::black);
    }
    if (m.isWhirlWind) {
        if (kind.captured) {
            Lift(m);
            return;
        }
        EnemySteps::ShowText(transform(), "바람저항", engine::Color::green);
    }
    engine::Random& random = Rolls();
    // Range gives 0 to 99, so a treasureFreezeRoll of 14 passes on 0 to 14, 15 rolls in 100. At -1
    // the test stops before drawing and leaves the random stream as it was.
    if (kind.treasureFreezeRoll >= 0 && random.Range(0, kRollEnd) <= kind.treasureFreezeRoll &&
        EnemySteps::Treasure(kFreezeTreasure))
        Freeze();
    if (m.frost && random.Value() < EnemySteps::kFrostChance) Freeze();
    if (m.flyAway && kind.flyAway == Rules::FlyAway::AtOnce) {
        FlyAway(m.transform().position());
        return;
    }
    const int p = EnemySteps::MagicDamage(m, kind.fireWandBonus, random);
    hp -= static_cast<float>(p);
    EnemySteps::ShowNumber(transform(), p);
    EnemySteps::RedFlash(*this, EnemySteps::kFlashSeconds, true);
    // Damage does not turn a dead creature away at its start, so the isAlive test keeps a late hit
    // from paying for the same kill twice.
    if (hp <= 0.0f && isAlive) MagicKill(m);
}

void Creature::Hold(PlayerMagic& m) {
    gravity = true;
    if (rules().hold != Rules::Hold::Mark) EnableComponent(pathAgent, false);
    gravityTransform = m.transform();
    hold_.Take(m);
    EnemySteps::AfterRealSeconds(*this, EnemySteps::kGravityCheckSeconds, &Creature::GravityCheck);
}

// Polls the hold: while the cast lives it books the next check, so the release can come up to one
// kGravityCheckSeconds after the cast ends.
void Creature::GravityCheck() {
    if (HeldByLiveCast()) {
        EnemySteps::AfterRealSeconds(*this, EnemySteps::kGravityCheckSeconds, &Creature::GravityCheck);
        return;
    }
    gravityTransform = nullptr;
    hold_.Clear();
    gravity = false;
    // A dead one stays where it fell.
    if (isAlive) EnableComponent(pathAgent, true);
}

// Shrinks into the hole; the kill counts when it is in.
void Creature::Capture(const PlayerMagic& m) {
    StopLiving();
    engine::Tween::Scale(Body(*this), 0.0f, EnemySteps::kCaptureSeconds);
    OffAfter(engine::Tween::Move(Body(*this), m.transform().position(), EnemySteps::kCaptureSeconds).SetEase(engine::Ease::OutBack),
             true, false);
}

// Rises with the wind (circling it where its frame does); the kill counts at the top.
void Creature::Lift(const PlayerMagic& m) {
    inWhirlWind = true;
    whirlWind = m.transform();
    StopLiving();
    // Relative, so the rise is measured from the creature's present height, in the air or on the
    // ground.
    OffAfter(engine::Tween::MoveY(Body(*this), EnemySteps::kLiftHeight, EnemySteps::kLiftSeconds).SetRelative().SetEase(engine::Ease::OutSine),
             true, false);
}

void Creature::OffAfter(engine::TweenHandle move, bool countKill, bool dust) {
    const engine::Ref<Creature> self(*this);
    const std::uint32_t lifeNow = life_;
    move.OnComplete([self, lifeNow, countKill, dust] {
        Creature* creature = self.get();
        // The object may have been switched on again since the move began; without the life test
        // the old move would switch the new life off.
        if (creature == nullptr || creature->life_ != lifeNow) return;
        if (countKill) EnemySteps::KillCount();
        if (dust) EnemySteps::Spawn("Dust", EnemySteps::Anchor(creature->transform()));
        creature->gameObject().SetActive(false);
    });
}

void Creature::Freeze() {
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr) {
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    }
    EnemySteps::ShowFreeze(transform(), rules().koreanFreeze);
    ShowObject(iceFog, true);
    CloseAttack();  // the stopped clip would never close it
    HoldStill(true);
    EnemySteps::AfterRealSeconds(*this, EnemySteps::kFreezeSeconds, &Creature::Thaw);
}

void Creature::Thaw() {
    if (ani) ani->speed = 1.0f;
    EnemySteps::Spawn("defrost", transform().position());
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(BodyMaterial());
    ShowObject(iceFog, false);
    HoldStill(false);
}

void Creature::HoldStill(bool frozen) {
    if (frozen) {
        EnableComponent(pathAgent, false);
        return;
    }
    // A held one waits for its release, a dead one for its pop.
    if (isAlive && !gravity) EnableComponent(pathAgent, true);
}

void Creature::MagicKill(const PlayerMagic& m) {
    if (rules().paysKill) {
        // Paid at the moment of the kill, which is why PopNow and FlyAway pass false for
        // countKill.
        EnemySteps::KillCount();
        EnemySteps::DrainHeal(Rolls(), rules().heal);
    }
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::projectileHit);
    StopLiving();
    MagicFall();
    if (m.flyAway && rules().flyAway == Rules::FlyAway::OnKill) {
        FlyAway(m.transform().position());
    } else {
        // StopLiving leaves the object on, so this branch has to end in OffAfter: an override of
        // MagicEnding must reach Pop or PopNow itself.
        MagicEnding();
    }
}

void Creature::MagicFall() {
    if (ani) ani->SetTrigger("Die");
}


void Creature::MagicEnding() {
    Pop();
}

void Creature::DaggerHit() {
    hp -= EnemySteps::DaggerBlow(transform(), Rolls(), rules().critical);
    EnemySteps::RedFlash(*this, EnemySteps::kFlashSeconds, true);
    // Needs no isAlive test, because OnTriggerEnter has already turned the dead away.
    if (hp <= 0.0f) Fall();
}

void Creature::CompanionHit(engine::Collider& other) {
    hp -= EnemySteps::CompanionBlow(transform(), other);
    // With companionKills off, hit points can fall to zero or below and the creature lives on
    // until a dagger or magic hit finishes it.
    if (hp <= 0.0f && rules().companionKills) Fall();
}

// A dagger's or a companion's kill: no reward.
void Creature::Fall() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::projectileHit);
    StopLiving();
    if (ani) ani->SetTrigger("Die");
    Pop();
}

void Creature::Pop() {
    if (dieImmediately) {
        PopNow();
        return;
    }
    EnemySteps::AfterRealSeconds(*this, kPopDelay, &Creature::PopNow);
}

void Creature::PopNow() {
    // The goal comes from the original scale, not the present one: an original of 2 ends at 2.6.
    OffAfter(engine::Tween::Scale(Body(*this), originalScale * kPopGrowth, kPopSeconds), false, true);
}

void Creature::FlyAway(const engine::Vector3& originPosition) {
    engine::Random& random = Rolls();
    // An offset, not a place: the direction away from the origin, stretched to kFlyAwayDistance.
    // Its height is then replaced by a rise of 1 to 3, so a steep direction gives a shorter level
    // throw.
    engine::Vector3 d = engine::Normalized(transform().position() - originPosition) * EnemySteps::kFlyAwayDistance;
    d.y = random.Range(1.0f, 3.0f);
    StopLiving();
    if (ani) ani->SetTrigger("Die");
    OffAfter(engine::Tween::Move(Body(*this), d, EnemySteps::kFlyAwaySeconds).SetRelative().SetEase(engine::Ease::OutSine), false,
             true);
}
