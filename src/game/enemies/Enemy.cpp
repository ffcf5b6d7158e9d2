#include "game/enemies/Enemy.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/Material.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/Util.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/DamageSum.hpp"
#include "game/enemies/EnemySteps.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

using EnemySteps::Gold;
using EnemySteps::KillCount;
using EnemySteps::Spawn;
using EnemySteps::Treasure;
using Weapon = EnemyObject::Weapon;
using WeaponType = EnemyObject::WeaponType;
using MeleeType = EnemyObject::MeleeType;

constexpr float kProbeLength = 999.0f;
constexpr float kLostSqrDistance = 6000.0f;  // farther than this from its target it goes back to the pool
constexpr float kHitStopAbove = 0.9f;
constexpr float kHitStopSeconds = 0.065f;
constexpr float kKnockBackWait = 0.1f;
constexpr float kKnockBackDistance = 0.05f;
constexpr float kKnockBackSeconds = 0.1f;
constexpr float kDeathPopDelay = 3.0f;
constexpr float kDeathPopGrowth = 1.5f;
constexpr float kDeathPopSeconds = 0.15f;
constexpr float kWandMuzzleHeight = 1.0f;
constexpr int kRollEnd = 100;  // the set-up's and the hits' rolls are whole numbers 0..99
constexpr float kAttackTimerWhileChasing = 1.0f;
constexpr int kFreezeTreasureRoll = 14;
constexpr std::size_t kWindTreasure = 2;
constexpr std::size_t kFreezeTreasure = 1;

engine::Material* EnemyMaterial(const EnemyObject* type) {
    const GameManager* registry = GameManager::instance;
    if (registry == nullptr || type == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(type->enemyType);
    return index < registry->enemyMaterials.size() ? registry->enemyMaterials[index].get() : nullptr;
}

engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

Enemy::Template Pick(const std::vector<Enemy::Template>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// ---- A life: set-up, chase and attack ----

void Enemy::OnEnable() {
    ++life_;
    StartClean();
    SetUp();
}

// Whatever the last life left behind goes: a freeze switched the destination setter off, a swing may have
// left the blow open, a gravity hold may still be recorded.
void Enemy::StartClean() {
    isFrost = false;
    if (aIDestination) aIDestination->target = nullptr;
    EnableComponent(aIDestination, true);
    target = nullptr;
    EnableComponent(pathAgent, true);
    CloseBlow();
    gravity = false;
    gravityTransform = nullptr;
    gravityCast_.Clear();
}

void Enemy::SetUp() {
    ForgetLastLife();
    WearTemplate(ChooseTemplate());
    WakeUp();
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr) return;  // no land under a fresh enemy: nothing to dress it with
    SkinOfTemplate();
    ArmWithTemplate(*type);
    StatsOfTemplate(*type);
    TimeAttacks(*type);
    ShowOpaque();
    RollSizeClass(*type);
}

// The last life's tweens and clip go, the appearance effect plays, every model is hidden.
void Enemy::ForgetLastLife() {
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
    if (pathAgent) pathAgent->canMove = false;
    Spawn("EnemyEnable", transform().position());
    if (ani) ani->Rebind();
    for (const engine::Ref<engine::GameObject>& model : enemies) {
        ShowObject(model, false);
    }
}

// Over no land there is no new template: the last life's stays, undressed.
void Enemy::WearTemplate(const Template& chosen) {
    if (!chosen) return;
    enemyObject = chosen;
    if (engine::GameObject* model = Entry(enemies, static_cast<int>(chosen->enemyType))) model->SetActive(true);
    if (pathAgent) pathAgent->endReachedDistance = chosen->distanceWithPlayer;
    hp = static_cast<float>(chosen->hp);
}

void Enemy::WakeUp() {
    ShowObject(iceFog, false);
    whirlWind = nullptr;
    inWhirlWind = false;
    isAlive = true;
}

void Enemy::ArmWithTemplate(const EnemyObject& type) {
    for (const engine::Ref<engine::GameObject>& weapon : weapons) {
        ShowObject(weapon, false);
    }
    if (type.equippedWeapon == Weapon::None) return;
    if (engine::GameObject* weapon = Entry(weapons, static_cast<int>(type.equippedWeapon))) weapon->SetActive(true);
}

void Enemy::StatsOfTemplate(const EnemyObject& type) {
    engine::Random& random = gameObject().world().random();
    if (pathAgent) pathAgent->maxSpeed = type.moveSpeed * random.Range(0.7f, 1.3f);
    level = type.level;
}

// A weapon type without a cadence keeps the timing of the last life.
void Enemy::TimeAttacks(const EnemyObject& type) {
    for (const AttackCadence& cadence : attackCadences) {
        if (cadence.weaponType != type.weaponType) continue;
        attackTimer = cadence.firstAttack;
        attackDelay = cadence.attackDelay;
        return;
    }
}

void Enemy::ShowOpaque() {
    if (!skinnedMeshRenderer) return;
    engine::Material& body = skinnedMeshRenderer->material();
    engine::Color color = body.color();
    color.a = 1.0f;
    body.SetColor(color);
}

// Most are small; the big ones hit harder and last longer. The products are 32-bit floats, cut toward zero.
void Enemy::RollSizeClass(const EnemyObject& type) {
    engine::Random& random = gameObject().world().random();
    const SizeClass* size = SizeClassOf(random.Range(0, kRollEnd));
    if (size == nullptr) {
        if (enemyAttack) enemyAttack->power = type.power;
        return;
    }
    const float scale = size->minScale < size->maxScale ? random.Range(size->minScale, size->maxScale) : size->minScale;
    const float blow = size->blowByScale ? scale : size->blowFactor;
    transform().SetLocalScale(engine::Vector3(scale));
    if (enemyAttack) enemyAttack->power = DamageSum::Truncated(static_cast<float>(type.power) * blow);
    hp = static_cast<float>(type.hp) * size->hpFactor;
}

const Enemy::SizeClass* Enemy::SizeClassOf(int roll) const {
    for (const SizeClass& size : sizeClasses) {
        if (roll <= size.lastRoll) return &size;
    }
    return nullptr;
}

// The template of the territory under the enemy; null over no territory.
Enemy::Template Enemy::ChooseTemplate() {
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        transform().position(), {0.0f, -1.0f, 0.0f}, kProbeLength, engine::LayerMask::GetMask({"Territory"}));
    if (!hit || !hit->collider) return nullptr;
    const std::string& land = hit->collider->gameObject().name();
    engine::Random& random = gameObject().world().random();
    if (land == "Human") {
        if (random.Value() < 0.75f) return Pick(goblinEnemyObject, random.Range(0, 2));
        return Pick(goblinStrongEnemy, random.Range(0, 3));
    }
    if (land == "Elf") return Pick(elfEnemy, random.Range(0, 4));
    if (land == "Orc") {
        if (random.Value() < 0.6f) return Pick(orcEnemy, random.Range(0, 3));
        return Pick(orcEnemy, random.Range(3, 5));
    }
    if (land == "Dark") {
        // Three fresh draws: the last kind is rare indeed.
        if (random.Value() < 0.6f) return Pick(undeadEnemy, 0);
        if (random.Value() < 0.7f) return Pick(undeadEnemy, 1);
        if (random.Value() < 0.9f) return Pick(undeadEnemy, 2);
        return Pick(undeadEnemy, 3);
    }
    return nullptr;
}

void Enemy::SkinOfTemplate() {
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr) return;
    if (engine::GameObject* model = Entry(enemies, static_cast<int>(type->enemyType))) {
        skinnedMeshRenderer = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    }
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(EnemyMaterial(type));
}

void Enemy::Start() {
    // Once per object: every flash of every later life returns to this colour.
    if (skinnedMeshRenderer) originalColor = skinnedMeshRenderer->material().color();
}

void Enemy::Update() {
    if (gravity) {
        PullTowardHold();
        return;
    }
    if (inWhirlWind) {
        EnemySteps::CircleWind(transform(), whirlWind.get());
        return;
    }
    // A fallen enemy only waits for its pop: no chase, no avoidance, no clip change.
    if (isFrost || !isAlive) return;
    ChaseAndAttack();
}

// Toward the ground under the cast that holds it. A cast that has ended, or has gone on to another life
// elsewhere, pulls no more; the next check lets go.
void Enemy::PullTowardHold() {
    if (!HeldByLiveCast()) return;
    EnemySteps::DriftToward(transform(), gravityTransform->position());
}

void Enemy::ChaseAndAttack() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    engine::GameObject* chased = target.get();
    if (chased == nullptr) {
        // Nothing sensed: one left beyond the sensor's reach (frozen or held while the mage went away) is
        // measured to the mage, so strays never hold the pool's places.
        if (Player::instance != nullptr) GiveUpWhenLost(Player::instance->transform().position());
        return;
    }
    if (aIDestination) aIDestination->target = chased->transform();

    const engine::Vector3 goal = chased->transform().position();
    if (GiveUpWhenLost(goal)) return;
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr || !(engine::SqrDistance(transform().position(), goal) < type->recognizeDistance)) return;

    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAndStrike(goal);
    } else {
        Approach();
    }
}

// Arrived: it stops, faces the target and strikes whenever its timer runs out.
void Enemy::StandAndStrike(const engine::Vector3& goal) {
    EnableComponent(rVO, false);
    if (pathAgent) pathAgent->canMove = false;
    transform().LookAt(goal);
    if (ani) ani->SetFloat("Speed_f", 0.0f);
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer < 0.0f) Attack();
}

// On the way: a running enemy holds its first blow a second behind its arrival.
void Enemy::Approach() {
    EnableComponent(rVO, true);
    if (pathAgent) pathAgent->canMove = true;
    attackTimer = kAttackTimerWhileChasing;
    if (!ani) return;
    ani->SetFloat("Speed_f", 0.5f);
    ani->SetInteger("WeaponType_int", -1);
    ani->SetInteger("MeleeType_int", -1);
    ani->SetBool("Shoot_b", false);
}

bool Enemy::GiveUpWhenLost(const engine::Vector3& from) {
    if (!(engine::SqrDistance(transform().position(), from) > kLostSqrDistance)) return false;
    gameObject().SetActive(false);
    return true;
}

void Enemy::Attack() {
    attackTimer = attackDelay;
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr || !ani) return;
    if (type->weaponType == WeaponType::Bow) {
        ani->SetInteger("WeaponType_int", static_cast<int>(WeaponType::Bow));
        ani->SetBool("Shoot_b", true);
    } else if (type->weaponType == WeaponType::Throw && type->meleeType == MeleeType::Stab) {
        ani->SetInteger("WeaponType_int", static_cast<int>(WeaponType::Melee));
        ani->SetInteger("MeleeType_int", static_cast<int>(MeleeType::Stab));
    } else if (type->weaponType == WeaponType::Melee && type->meleeType == MeleeType::OneHand) {
        ani->SetInteger("WeaponType_int", static_cast<int>(WeaponType::Melee));
        ani->SetInteger("MeleeType_int", static_cast<int>(MeleeType::OneHand));
    }
    // Any other pair has no clip: such an enemy walks up, stops and never strikes.
}

void Enemy::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AnimationEvent") AnimationEvent(event.stringParameter);
}

// A swing or shot that a freeze or a death cut short strikes nothing: the clip may still run on.
bool Enemy::CanStrike() const {
    return isAlive && !isFrost;
}

void Enemy::CloseBlow() {
    EnableComponent(attackCol, false);
}

void Enemy::AnimationEvent(std::string_view str) {
    const EnemyObject* type = enemyObject.get();
    if (str == "OneHand" && CanStrike()) EnableComponent(attackCol, true);
    if (str == "EndAttack") CloseBlow();
    if (str == "Shoot" && type != nullptr && CanStrike()) {
        engine::Vector3 muzzle = transform().position();
        if (type->meleeType != MeleeType::Stab) {
            if (const engine::GameObject* bow = Entry(weapons, static_cast<int>(Weapon::Bow)))
                muzzle = bow->transform().position();
        } else if (const engine::GameObject* wand = Entry(weapons, static_cast<int>(Weapon::Wand))) {
            muzzle = wand->transform().position();
            muzzle.y = kWandMuzzleHeight;
        }
        attackTimer = attackDelay;
        Shoot(muzzle, "DarkMissile");
    }
    if (str == "ShootArrow" && CanStrike()) {
        attackTimer = attackDelay;
        const engine::GameObject* bow = Entry(weapons, static_cast<int>(Weapon::Bow));
        Shoot(bow != nullptr ? bow->transform().position() : transform().position(), "EnemyArrow");
    }
    if (str == "EndShootArrow" && ani) ani->SetBool("Shoot_b", false);
    if (ani) ani->SetInteger("MeleeType_int", -1);
}

// Shots only fly straight, so they leave turned toward the mage, level.
void Enemy::Shoot(const engine::Vector3& muzzle, const char* tag) {
    if (ObjectPooler::instance == nullptr) return;
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool(tag, muzzle);
    if (shot == nullptr || Player::instance == nullptr) return;
    const engine::Vector3 look = Player::instance->transform().position() - shot->transform().position();
    shot->transform().SetRotation(engine::YawRotation(look));
}

void Enemy::OnDisable() {
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(EnemyMaterial(enemyObject.get()));
    if (ani) ani->speed = 1.0f;
    ShowObject(iceFog, false);
    EnableComponent(rVO, false);
    target = nullptr;
    isFrost = false;
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
}

void Enemy::VisitRefs(engine::RefVisitor& visit) {
    DefaultEnemy::VisitRefs(visit);
    visit.Each(enemies);
    visit.Each(weapons);
    visit(skinnedMeshRenderer);
    visit(iceFog);
    visit(whirlWind);
    visit(aIDestination);
    visit(rVO);
    visit(rangeSensor);
    visit(target);
    visit(enemyAttack);
    visit(attackCol);
    visit(gravityTransform);
    gravityCast_.Visit(visit);
}

// ---- Hits ----

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    EnemySteps::Contact(other, transform(), *this, [this] { DaggerHit(); }, [this, &other] { CompanionHit(other); });
}

void Enemy::Damage(PlayerMagic& tempMagic) {
    const PlayerMagic& m = tempMagic;
    CloseMagicCollider(m);
    HitStop(m);
    if (m.isGravity) {
        HoldInGravity(tempMagic);
        return;
    }
    if (m.isBlackhole) {
        CaptureIntoBlackHole(m);
        return;
    }
    if (m.isWhirlWind && LiftIntoWhirlWind(m)) return;
    FreezeRolls(m);
    TakeMagicDamage(m);
    RedFlash();
    KnockBack(tempMagic);
}

void Enemy::CloseMagicCollider(const PlayerMagic& m) {
    if (m.disableCollider) EnableComponent(m.col, false);
}

// A slowed or stopped clock (a pause, aiming, a hit stop already running) is left alone.
void Enemy::HitStop(const PlayerMagic& m) {
    if (m.donotHitStop || !(engine::Time::timeScale() > kHitStopAbove)) return;
    engine::Time::SetTimeScale(0.0f);
    engine::Tween::DelayedCall(kHitStopSeconds, [] { ResumeGameClock(); }).SetRealTime();
}

// No damage: the enemy drifts toward the cast for as long as that cast lasts.
void Enemy::HoldInGravity(PlayerMagic& m) {
    gravity = true;
    EnableComponent(pathAgent, false);
    gravityTransform = m.transform();
    gravityCast_.Take(m);
    AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &Enemy::Gravity);
}

// One gold at once and one through the kill count when the enemy has shrunk into the hole.
void Enemy::CaptureIntoBlackHole(const PlayerMagic& m) {
    const engine::Ref<Enemy> self(this);
    const engine::Ref<engine::Transform> body(transform());
    StopLiving();
    engine::Tween::Scale(body, 0.0f, EnemySteps::kCaptureSeconds);
    Gold(1);
    engine::Tween::Move(body, m.transform().position(), EnemySteps::kCaptureSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            KillCount();
            if (self) self->gameObject().SetActive(false);
        });
}

// Small ones go up when the wind's level reaches theirs; the others only with the third treasure.
bool Enemy::LiftIntoWhirlWind(const PlayerMagic& m) {
    bool lifted = false;
    if (transform().localScale().x < 1.0f) {
        lifted = m.whirlWindLevel >= level;
    } else if (Treasure(kWindTreasure)) {
        lifted = true;
    } else {
        ShowText(Localized::Text("바람저항", "Wind resist"), engine::Color::green);
    }
    if (!lifted) return false;

    const engine::Ref<Enemy> self(this);
    inWhirlWind = true;
    whirlWind = m.transform();
    StopLiving();
    Gold(1);
    engine::Tween::MoveY(engine::Ref<engine::Transform>(transform()), EnemySteps::kLiftHeight, EnemySteps::kLiftSeconds)
        .SetRelative()
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            KillCount();
            if (self) self->gameObject().SetActive(false);
        });
    return true;
}

// The treasure's roll is drawn on every hit that gets this far, whether or not the treasure is found; one
// hit can freeze twice.
void Enemy::FreezeRolls(const PlayerMagic& m) {
    engine::Random& random = gameObject().world().random();
    if (random.Range(0, kRollEnd) <= kFreezeTreasureRoll && Treasure(kFreezeTreasure)) Freeze();
    if (m.frost && random.Value() < EnemySteps::kFrostChance) Freeze();
}

void Enemy::TakeMagicDamage(const PlayerMagic& m) {
    const int p = EnemySteps::MagicDamage(m, true, gameObject().world().random());
    hp -= static_cast<float>(p);
    if (p >= 1) ShowNumber(p);
}

void Enemy::KnockBack(PlayerMagic& m) {
    if (pathAgent) pathAgent->canMove = false;
    if (ani) ani->speed = 0.0f;
    StartRoutine(DieCoroutine(engine::Ref<PlayerMagic>(m), m.transform().position(), m.flyAway));
}

void Enemy::DamageEffect(std::string_view str) {
    EnemySteps::HitEffect(str, transform());
}

void Enemy::Gravity() {
    if (HeldByLiveCast()) {
        AfterRealSeconds(EnemySteps::kGravityCheckSeconds, &Enemy::Gravity);
        return;
    }
    gravityTransform = nullptr;
    gravityCast_.Clear();
    gravity = false;
    MoveAgainIfFree();
}

bool Enemy::HeldByLiveCast() const {
    return gravityTransform && gravityCast_.Holds();
}

// A frozen enemy waits for its thaw, a held one for its release, a dead one for its pop.
bool Enemy::MoveAgainIfFree() {
    if (!isAlive || isFrost || gravity) return false;
    EnableComponent(pathAgent, true);
    EnableComponent(aIDestination, true);
    return true;
}

void Enemy::Freeze() {
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr) {
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    }
    EnemySteps::ShowFreeze(transform());
    ShowObject(iceFog, true);
    isFrost = true;
    CloseBlow();
    if (ani) ani->Rebind();
    if (pathAgent) pathAgent->canMove = false;
    EnableComponent(pathAgent, false);
    EnableComponent(aIDestination, false);

    AfterRealSeconds(EnemySteps::kFreezeSeconds, &Enemy::Thaw);
}

void Enemy::Thaw() {
    if (ani) ani->speed = 1.0f;
    Spawn("defrost", transform().position());
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(EnemyMaterial(enemyObject.get()));
    ShowObject(iceFog, false);
    isFrost = false;
    if (MoveAgainIfFree() && pathAgent) pathAgent->canMove = true;
}

void Enemy::RedFlash() {
    EnemySteps::RedFlash(*this, EnemySteps::kFlashSeconds, false);
}

engine::Routine Enemy::DieCoroutine(engine::Ref<PlayerMagic> magic, engine::Vector3 hitPosition, bool flyAway) {
    co_await engine::WaitSeconds{kKnockBackWait};

    // Pushed away from where the magic is now, even if it has switched off since.
    if (const PlayerMagic* m = magic.get()) hitPosition = m->transform().position();
    const engine::Vector3 away = engine::Normalized(hitPosition - transform().position());
    const engine::Vector3 push = engine::Vector3(-away.x, 0.0f, -away.z) * kKnockBackDistance;
    engine::Tween::Move(engine::Ref<engine::Transform>(transform()), transform().position() + push, kKnockBackSeconds)
        .SetRealTime();

    // Two killing hits in one wait make one death.
    if (hp <= 0.0f && isAlive) {
        if (flyAway) {
            FlyAway(hitPosition);
            KillCount();
            co_return;
        }
        if (AudioManager::instance != nullptr)
            AudioManager::instance->PlayEffect(AudioManager::EffectClips::projectileHit);
        Fall();
    }
    if (pathAgent) pathAgent->canMove = true;
    if (ani) ani->speed = 1.0f;
}

// Every end of a life: no more contacts, no more walking, no blow left open.
void Enemy::StopLiving() {
    isAlive = false;
    CloseBlow();
    EnableComponent(pathAgent, false);
}

// A kill by the dagger, a companion or a magic's knock-back.
void Enemy::Fall() {
    StopLiving();
    EnableComponent(rVO, false);
    Die();
}

void Enemy::Die() {
    KillCount();
    DrainHeal();
    if (dieImmediately) {
        DeathPop();
        return;
    }
    AfterRealSeconds(kDeathPopDelay, &Enemy::DeathPop);
}

void Enemy::DrainHeal() {
    EnemySteps::DrainHeal(gameObject().world().random());
}

void Enemy::AfterRealSeconds(float seconds, void (Enemy::*step)()) {
    EnemySteps::AfterRealSeconds(*this, seconds, step);
}

void Enemy::DeathPop() {
    const engine::Ref<Enemy> self(this);
    engine::Tween::Scale(engine::Ref<engine::Transform>(transform()), transform().localScale() * kDeathPopGrowth,
                         kDeathPopSeconds)
        .OnComplete([self] {
            Enemy* enemy = self.get();
            if (enemy == nullptr) return;
            Spawn("Dust", enemy->AnchorPosition());
            enemy->gameObject().SetActive(false);
        });
}

void Enemy::FlyAway(const engine::Vector3& originPosition) {
    engine::Random& random = gameObject().world().random();
    engine::Vector3 d = engine::Normalized(transform().position() - originPosition) * EnemySteps::kFlyAwayDistance;
    d.y = random.Range(1.0f, 3.0f);
    StopLiving();
    if (ani) {
        ani->SetBool("Death_b", true);
        ani->SetInteger("DeathType_int", random.Range(1, 3));
    }
    const engine::Ref<Enemy> self(this);
    engine::Tween::Move(engine::Ref<engine::Transform>(transform()), d, EnemySteps::kFlyAwaySeconds)
        .SetRelative()
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            Enemy* enemy = self.get();
            if (enemy == nullptr) return;
            Spawn("Dust", enemy->AnchorPosition());
            enemy->gameObject().SetActive(false);
        });
}

void Enemy::DaggerHit() {
    hp -= EnemySteps::DaggerBlow(transform(), gameObject().world().random(), EnemySteps::CriticalNumber::Grouped);
    RedFlash();
    if (hp <= 0.0f) Fall();
}

void Enemy::CompanionHit(engine::Collider& other) {
    hp -= EnemySteps::CompanionBlow(transform(), other);
    if (hp <= 0.0f) Fall();
}

engine::Vector3 Enemy::AnchorPosition() const {
    return EnemySteps::Anchor(transform());
}

void Enemy::ShowText(std::string_view text, const engine::Color& color) const {
    EnemySteps::ShowText(transform(), text, color);
}

void Enemy::ShowNumber(int damage) const {
    EnemySteps::ShowNumber(transform(), damage);
}
