#include "game/enemies/Enemy.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/Material.hpp"
#include "engine/math/Format.hpp"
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
#include "game/enemies/DamageSum.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"

namespace {

using Weapon = EnemyObject::Weapon;
using WeaponType = EnemyObject::WeaponType;
using MeleeType = EnemyObject::MeleeType;

constexpr float kProbeLength = 999.0f;
constexpr float kLostSqrDistance = 6000.0f;  // farther than this from its target it goes back to the pool
constexpr float kGravityPullSpeed = 4.0f;
constexpr float kWhirlDegreesPerSecond = 500.0f;
constexpr float kHitStopAbove = 0.9f;
constexpr float kHitStopSeconds = 0.065f;
constexpr float kGravityCheckSeconds = 0.5f;
constexpr float kCaptureSeconds = 1.0f;
constexpr float kLiftHeight = 25.0f;
constexpr float kLiftSeconds = 3.0f;
constexpr float kFreezeSeconds = 10.0f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kKnockBackWait = 0.1f;
constexpr float kKnockBackDistance = 0.05f;
constexpr float kKnockBackSeconds = 0.1f;
constexpr float kDeathPopDelay = 3.0f;
constexpr float kDeathPopGrowth = 1.5f;
constexpr float kDeathPopSeconds = 0.15f;
constexpr float kFlyAwayDistance = 5.0f;
constexpr float kFlyAwaySeconds = 0.5f;
constexpr float kWandMuzzleHeight = 1.0f;
constexpr int kRollEnd = 100;  // the set-up's and the hits' rolls are whole numbers 0..99
constexpr float kAttackTimerWhileChasing = 1.0f;
constexpr int kDaggerBonus = 15;
constexpr int kDaggerCriticalRoll = 19;
constexpr float kDaggerHitStopSeconds = 0.2f;
constexpr int kFreezeTreasureRoll = 14;
constexpr float kFrostChance = 0.8f;
constexpr std::size_t kDrainOrbit = 3;
constexpr std::int64_t kDrainChancePerLevel = 10;
constexpr std::size_t kWindTreasure = 2;
constexpr std::size_t kFreezeTreasure = 1;
constexpr std::size_t kFireWandTreasure = 0;

SaveManager* Record() {
    return SaveManager::instance;
}

bool Treasure(std::size_t index) {
    const SaveManager* record = Record();
    return record != nullptr && index < record->findedTreasurebox.size() && record->findedTreasurebox[index];
}

int RecordPower() {
    return Record() != nullptr ? Record()->power : 0;
}

void KillCount() {
    if (SaveManager* record = Record()) record->EnemyDieCount();
}

void Gold(int amount) {
    if (SaveManager* record = Record()) record->GetGold(amount);
}

void Spawn(std::string_view tag, const engine::Vector3& position) {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(tag, position);
}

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
    gravityCast_ = nullptr;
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
        if (const engine::Transform* wind = whirlWind.get()) {
            transform().RotateAround(wind->position(), {0.0f, 1.0f, 0.0f},
                                     kWhirlDegreesPerSecond * engine::Time::deltaTime());
        }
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
    const engine::Vector3 hold = gravityTransform->position();
    const engine::Vector3 here = transform().position();
    const engine::Vector3 under{hold.x, 0.0f, hold.z};
    transform().SetPosition(here + engine::Normalized(under - here) * (engine::Time::deltaTime() * kGravityPullSpeed));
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
    visit(gravityCast_);
}

// ---- Hits ----

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive) return;
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag("PlayerMagic")) {
        if (PlayerMagic* magic = hitter.GetComponent<PlayerMagic>()) {
            DamageEffect(magic->hitEffect);
            Damage(*magic);
            if (!magic->dontdisableAfterCrash) hitter.SetActive(false);
        }
    }
    if (hitter.CompareTag("PlayerDagger")) DaggerHit();
    if (hitter.CompareTag("FellowAttack")) CompanionHit(other);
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
    engine::Tween::DelayedCall(kHitStopSeconds, [] { engine::Time::SetTimeScale(1.0f); }).SetRealTime();
}

// No damage: the enemy drifts toward the cast for as long as that cast lasts.
void Enemy::HoldInGravity(PlayerMagic& m) {
    gravity = true;
    EnableComponent(pathAgent, false);
    gravityTransform = m.transform();
    gravityCast_ = engine::Ref<PlayerMagic>(m);
    gravityCastLife_ = m.life();
    AfterRealSeconds(kGravityCheckSeconds, &Enemy::Gravity);
}

// One gold at once and one through the kill count when the enemy has shrunk into the hole.
void Enemy::CaptureIntoBlackHole(const PlayerMagic& m) {
    const engine::Ref<Enemy> self(this);
    const engine::Ref<engine::Transform> body(transform());
    StopLiving();
    engine::Tween::Scale(body, 0.0f, kCaptureSeconds);
    Gold(1);
    engine::Tween::Move(body, m.transform().position(), kCaptureSeconds)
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
    engine::Tween::MoveY(engine::Ref<engine::Transform>(transform()), kLiftHeight, kLiftSeconds)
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
    if (m.frost && random.Value() < kFrostChance) Freeze();
}

void Enemy::TakeMagicDamage(const PlayerMagic& m) {
    int p = m.isProjectile ? DamageSum::Sum(m.power, RecordPower()) : m.power;
    if (m.fireWand && Treasure(kFireWandTreasure))
        p = DamageSum::Truncated(static_cast<float>(p) * gameObject().world().random().Range(1.1f, 1.5f));
    hp -= static_cast<float>(p);
    if (p >= 1) ShowNumber(p);
}

void Enemy::KnockBack(PlayerMagic& m) {
    if (pathAgent) pathAgent->canMove = false;
    if (ani) ani->speed = 0.0f;
    StartRoutine(DieCoroutine(engine::Ref<PlayerMagic>(m), m.transform().position(), m.flyAway));
}

void Enemy::DamageEffect(std::string_view str) {
    if (str.empty()) return;
    const engine::Vector3 here = transform().position();
    Spawn(str, {here.x, 1.0f, here.z});
}

void Enemy::Gravity() {
    if (HeldByLiveCast()) {
        AfterRealSeconds(kGravityCheckSeconds, &Enemy::Gravity);
        return;
    }
    gravityTransform = nullptr;
    gravityCast_ = nullptr;
    gravity = false;
    MoveAgainIfFree();
}

bool Enemy::HeldByLiveCast() const {
    const PlayerMagic* cast = gravityCast_.get();
    return gravityTransform && cast != nullptr && cast->life() == gravityCastLife_ &&
           cast->gameObject().activeInHierarchy();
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
    ShowText(Localized::Text("빙결", "Freeze"), engine::Color::blue);
    ShowObject(iceFog, true);
    isFrost = true;
    CloseBlow();
    if (ani) ani->Rebind();
    if (pathAgent) pathAgent->canMove = false;
    EnableComponent(pathAgent, false);
    EnableComponent(aIDestination, false);

    AfterRealSeconds(kFreezeSeconds, &Enemy::Thaw);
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
    if (!skinnedMeshRenderer) return;
    skinnedMeshRenderer->material().SetColor(engine::Color::red);
    const engine::Ref<Enemy> self(this);
    const std::uint32_t lifeNow = life_;
    Vrel::Util::DelayedCall(kFlashSeconds, [self, lifeNow] {
        Enemy* enemy = self.get();
        if (enemy == nullptr || enemy->life_ != lifeNow || !enemy->skinnedMeshRenderer) return;
        enemy->skinnedMeshRenderer->material().SetColor(enemy->originalColor);
    });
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

// The drain orbit heals the mage by its level, with a chance of ten per cent a level.
void Enemy::DrainHeal() {
    const SaveManager* record = Record();
    if (record == nullptr || kDrainOrbit >= record->orbits.size() || !record->orbits[kDrainOrbit]) return;
    const int orbitLevel = kDrainOrbit < record->orbitLevel.size() ? record->orbitLevel[kDrainOrbit] : 0;
    const std::int64_t chance = static_cast<std::int64_t>(orbitLevel) * kDrainChancePerLevel;
    if (gameObject().world().random().Range(0, kRollEnd) <= chance && Player::instance != nullptr) {
        Player::instance->Heal(orbitLevel);
    }
}

void Enemy::AfterRealSeconds(float seconds, void (Enemy::*step)()) {
    const engine::Ref<Enemy> self(this);
    const std::uint32_t lifeNow = life_;
    engine::Tween::DelayedCall(seconds, [self, lifeNow, step] {
        Enemy* enemy = self.get();
        // Switched off, or already another life: the step belonged to the old one.
        if (enemy == nullptr || enemy->life_ != lifeNow || !enemy->gameObject().activeInHierarchy()) return;
        (enemy->*step)();
    }).SetRealTime();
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
    engine::Vector3 d = engine::Normalized(transform().position() - originPosition) * kFlyAwayDistance;
    d.y = random.Range(1.0f, 3.0f);
    StopLiving();
    if (ani) {
        ani->SetBool("Death_b", true);
        ani->SetInteger("DeathType_int", random.Range(1, 3));
    }
    const engine::Ref<Enemy> self(this);
    engine::Tween::Move(engine::Ref<engine::Transform>(transform()), d, kFlyAwaySeconds)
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
    engine::Random& random = gameObject().world().random();
    const int r = random.Range(0, kRollEnd);
    const int blow = DamageSum::Sum(RecordPower(), kDaggerBonus);
    float d = static_cast<float>(blow);
    if (r <= kDaggerCriticalRoll) {
        d *= random.Range(2.0f, 3.0f);
        ShowCritical(d);
        if (GameManager::instance != nullptr) GameManager::instance->HitStop(kDaggerHitStopSeconds);
    } else {
        ShowNumber(blow);
    }
    hp -= d;
    RedFlash();
    if (hp <= 0.0f) Fall();
}

void Enemy::CompanionHit(engine::Collider& other) {
    DamageEffect("projectileFlash");
    const FellowAttack* blow = other.gameObject().GetComponent<FellowAttack>();
    const GameManager* registry = GameManager::instance;
    if (blow != nullptr && registry != nullptr) {
        const Fellow* fellow = blow->job == Fellow::Job::Knight ? registry->knight.get() : registry->archer.get();
        if (fellow != nullptr) hp -= static_cast<float>(fellow->attackPower);
    }
    if (hp <= 0.0f) Fall();
}

engine::Vector3 Enemy::AnchorPosition() const {
    const engine::Transform* anchor = transform().GetChild(0);
    return anchor != nullptr ? anchor->position() : transform().position();
}

void Enemy::ShowText(std::string_view text, const engine::Color& color) const {
    if (ObjectPooler::instance != nullptr)
        ObjectPooler::instance->DamageText("DamageText", AnchorPosition(), text, color);
}

// A hit's number: whole, in plain digits.
void Enemy::ShowNumber(int damage) const {
    engine::FormatBuffer digits;
    ShowText(engine::FormatInt(damage, digits), engine::Color::white);
}

// "Critical!!", a line break, then the blow rounded and grouped, without allocating.
void Enemy::ShowCritical(float damage) const {
    if (ObjectPooler::instance == nullptr) return;
    constexpr std::string_view kCritical = "Critical!!\n";
    std::array<char, kCritical.size() + engine::kFormatBufferSize> text{};
    kCritical.copy(text.data(), kCritical.size());
    const std::string_view digits =
        engine::FormatGrouped(static_cast<double>(damage), std::span<char>(text).subspan(kCritical.size()));
    const std::string_view shown(text.data(), kCritical.size() + digits.size());
    ObjectPooler::instance->CriticalDamageText("DamageText", AnchorPosition(), shown, engine::Color::red);
}
