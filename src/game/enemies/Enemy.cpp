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
constexpr int kDaggerBonus = 15;
constexpr int kDrainOrbit = 3;
constexpr std::size_t kWindTreasure = 2;
constexpr std::size_t kFreezeTreasure = 1;
constexpr std::size_t kFireWandTreasure = 0;

const engine::Color kIceBlue{0.3f, 0.6f, 1.0f, 1.0f};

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
    isFrost = false;
    if (aIDestination) aIDestination->target = nullptr;
    target = nullptr;
    EnableComponent(pathAgent, true);
    gravity = false;
    gravityTransform = nullptr;
    SetUp();
}

void Enemy::SetUp() {
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
    if (pathAgent) pathAgent->canMove = false;
    Spawn("EnemyEnable", transform().position());
    if (ani) ani->Rebind();
    for (const engine::Ref<engine::GameObject>& model : enemies) {
        ShowObject(model, false);
    }

    if (Template chosen = ChooseTemplate()) {
        enemyObject = chosen;
        if (engine::GameObject* model = Entry(enemies, static_cast<int>(chosen->enemyType))) model->SetActive(true);
        if (pathAgent) pathAgent->endReachedDistance = chosen->distanceWithPlayer;
        hp = static_cast<float>(chosen->hp);
    }
    ShowObject(iceFog, false);
    whirlWind = nullptr;
    inWhirlWind = false;
    isAlive = true;
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr) return;  // no land under a fresh enemy: nothing to dress it with

    SkinOfTemplate();
    for (const engine::Ref<engine::GameObject>& weapon : weapons) {
        ShowObject(weapon, false);
    }
    if (type->equippedWeapon != Weapon::None) {
        if (engine::GameObject* weapon = Entry(weapons, static_cast<int>(type->equippedWeapon)))
            weapon->SetActive(true);
    }

    engine::Random& random = gameObject().world().random();
    if (pathAgent) pathAgent->maxSpeed = type->moveSpeed * random.Range(0.7f, 1.3f);
    level = type->level;

    switch (type->weaponType) {
        case WeaponType::Melee:
            attackTimer = 1.0f;
            attackDelay = 1.0f;
            break;
        case WeaponType::Throw:
            attackTimer = 1.0f;
            attackDelay = 3.0f;
            break;
        case WeaponType::Bow:
            attackTimer = 1.0f;
            attackDelay = 2.0f;
            break;
    }
    if (enemyAttack) enemyAttack->power = type->power;
    if (skinnedMeshRenderer) {
        engine::Material& body = skinnedMeshRenderer->material();
        engine::Color color = body.color();
        color.a = 1.0f;
        body.SetColor(color);
    }

    // Size class: most are small; the big ones hit harder and last longer.
    const int size = random.Range(0, 100);
    float scale = 0.8f;
    int power = type->power;
    float lifeHp = static_cast<float>(type->hp);
    if (size >= 80 && size <= 94) {
        scale = 1.0f;
        power = static_cast<int>(static_cast<float>(type->power) * 1.2f);
        lifeHp = static_cast<float>(type->hp) * 1.5f;
    } else if (size >= 95) {
        scale = random.Range(1.2f, 1.5f);
        power = static_cast<int>(scale * static_cast<float>(type->power));
        lifeHp = 2.0f * static_cast<float>(type->hp);
    }
    transform().SetLocalScale(engine::Vector3(scale));
    if (enemyAttack) enemyAttack->power = power;
    hp = lifeHp;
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
    const float dt = engine::Time::deltaTime();
    if (gravity) {
        if (const engine::Transform* hold = gravityTransform.get()) {
            const engine::Vector3 here = transform().position();
            const engine::Vector3 under{hold->position().x, 0.0f, hold->position().z};
            transform().SetPosition(here + engine::Normalized(under - here) * (dt * kGravityPullSpeed));
        }
        return;
    }
    if (inWhirlWind) {
        if (const engine::Transform* wind = whirlWind.get()) {
            transform().RotateAround(wind->position(), {0.0f, 1.0f, 0.0f}, kWhirlDegreesPerSecond * dt);
        }
        return;
    }
    // A fallen enemy only waits for its pop: no chase, no avoidance, no clip change.
    if (isFrost || !isAlive) return;
    ChaseAndAttack();
}

void Enemy::ChaseAndAttack() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    engine::GameObject* chased = target.get();
    if (chased == nullptr) return;
    if (aIDestination) aIDestination->target = chased->transform();

    const engine::Vector3 goal = chased->transform().position();
    const float sqrDistance = engine::SqrDistance(transform().position(), goal);
    if (sqrDistance > kLostSqrDistance) {
        // Lost far behind the mage: back to the pool without a reward.
        gameObject().SetActive(false);
        return;
    }
    const EnemyObject* type = enemyObject.get();
    if (type == nullptr || !(sqrDistance < type->recognizeDistance)) return;

    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        EnableComponent(rVO, false);
        pathAgent->canMove = false;
        transform().LookAt(goal);
        if (ani) ani->SetFloat("Speed_f", 0.0f);
        attackTimer -= engine::Time::deltaTime();
        if (attackTimer < 0.0f) Attack();
        return;
    }
    EnableComponent(rVO, true);
    if (pathAgent) pathAgent->canMove = true;
    attackTimer = 1.0f;
    if (ani) {
        ani->SetFloat("Speed_f", 0.5f);
        ani->SetInteger("WeaponType_int", -1);
        ani->SetInteger("MeleeType_int", -1);
        ani->SetBool("Shoot_b", false);
    }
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

void Enemy::AnimationEvent(std::string_view str) {
    const EnemyObject* type = enemyObject.get();
    if (str == "OneHand") EnableComponent(attackCol, true);
    if (str == "EndAttack") EnableComponent(attackCol, false);
    if (str == "Shoot" && type != nullptr) {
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
    if (str == "ShootArrow") {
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
    const engine::Ref<Enemy> self(this);
    if (m.disableCollider) EnableComponent(m.col, false);

    if (!m.donotHitStop && engine::Time::timeScale() > kHitStopAbove) {
        engine::Time::SetTimeScale(0.0f);
        engine::Tween::DelayedCall(kHitStopSeconds, [] { engine::Time::SetTimeScale(1.0f); }).SetRealTime();
    }

    const engine::Ref<engine::Transform> body(transform());
    const engine::Vector3 magicPosition = m.transform().position();
    if (m.isGravity) {
        gravity = true;
        EnableComponent(pathAgent, false);
        gravityTransform = m.transform();
        AfterRealSeconds(kGravityCheckSeconds, &Enemy::Gravity);
        return;
    }
    if (m.isBlackhole) {
        isAlive = false;
        EnableComponent(pathAgent, false);
        engine::Tween::Scale(body, 0.0f, kCaptureSeconds);
        Gold(1);
        engine::Tween::Move(body, magicPosition, kCaptureSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
            KillCount();
            if (self) self->gameObject().SetActive(false);
        });
        return;
    }
    if (m.isWhirlWind) {
        bool lifted = false;
        if (transform().localScale().x < 1.0f) {
            lifted = m.whirlWindLevel >= level;
        } else if (Treasure(kWindTreasure)) {
            lifted = true;
        } else {
            ShowText(Localized::Text("바람저항", "Wind resist"), engine::Color::green);
        }
        if (lifted) {
            inWhirlWind = true;
            whirlWind = m.transform();
            isAlive = false;
            EnableComponent(pathAgent, false);
            Gold(1);
            engine::Tween::MoveY(body, kLiftHeight, kLiftSeconds)
                .SetRelative()
                .SetEase(engine::Ease::OutSine)
                .OnComplete([self] {
                    KillCount();
                    if (self) self->gameObject().SetActive(false);
                });
            return;
        }
    }

    engine::Random& random = gameObject().world().random();
    // Drawn on every hit that gets this far, whether or not the treasure is found.
    if (random.Range(0, 100) <= 14 && Treasure(kFreezeTreasure)) Freeze();
    if (m.frost && random.Value() < 0.8f) Freeze();

    int p = m.power + (m.isProjectile ? RecordPower() : 0);
    if (m.fireWand && Treasure(kFireWandTreasure))
        p = static_cast<int>(static_cast<float>(p) * random.Range(1.1f, 1.5f));
    hp -= static_cast<float>(p);
    if (p >= 1) {
        engine::FormatBuffer digits;
        ShowText(engine::FormatInt(p, digits), engine::Color::white);
    }

    RedFlash();

    if (pathAgent) pathAgent->canMove = false;
    if (ani) ani->speed = 0.0f;
    StartRoutine(DieCoroutine(engine::Ref<PlayerMagic>(tempMagic), magicPosition, m.flyAway));
}

void Enemy::DamageEffect(std::string_view str) {
    if (str.empty()) return;
    const engine::Vector3 here = transform().position();
    Spawn(str, {here.x, 1.0f, here.z});
}

void Enemy::Gravity() {
    const engine::Transform* hold = gravityTransform.get();
    if (hold != nullptr && hold->gameObject().activeInHierarchy()) {
        AfterRealSeconds(kGravityCheckSeconds, &Enemy::Gravity);
        return;
    }
    EnableComponent(pathAgent, true);
    gravityTransform = nullptr;
    gravity = false;
}

void Enemy::Freeze() {
    if (ani) ani->speed = 0.0f;
    if (skinnedMeshRenderer && GameManager::instance != nullptr) {
        skinnedMeshRenderer->SetSharedMaterial(GameManager::instance->iceMaterial);
    }
    ShowText(Localized::Text("빙결", "Freeze"), kIceBlue);
    ShowObject(iceFog, true);
    isFrost = true;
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
    EnableComponent(pathAgent, true);
    EnableComponent(aIDestination, true);
    isFrost = false;
    if (pathAgent) pathAgent->canMove = true;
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

// A kill by the dagger, a companion or a magic's knock-back.
void Enemy::Fall() {
    isAlive = false;
    EnableComponent(rVO, false);
    EnableComponent(pathAgent, false);
    Die();
}

void Enemy::Die() {
    KillCount();
    const SaveManager* record = Record();
    if (record != nullptr && static_cast<std::size_t>(kDrainOrbit) < record->orbits.size() &&
        record->orbits[kDrainOrbit]) {
        const int orbitLevel =
            static_cast<std::size_t>(kDrainOrbit) < record->orbitLevel.size() ? record->orbitLevel[kDrainOrbit] : 0;
        if (gameObject().world().random().Range(0, 100) <= orbitLevel * 10 && Player::instance != nullptr) {
            Player::instance->Heal(orbitLevel);
        }
    }
    if (dieImmediately) {
        DeathPop();
        return;
    }
    AfterRealSeconds(kDeathPopDelay, &Enemy::DeathPop);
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
    isAlive = false;
    if (ani) {
        ani->SetBool("Death_b", true);
        ani->SetInteger("DeathType_int", random.Range(1, 3));
    }
    EnableComponent(pathAgent, false);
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
    const int r = random.Range(0, 100);
    float d = static_cast<float>(RecordPower() + kDaggerBonus);
    if (r <= 19) {
        d *= random.Range(2.0f, 3.0f);
        // "Critical!!", a line break, then the blow in grouped digits, without allocating.
        constexpr std::string_view kCritical = "Critical!!\n";
        std::array<char, kCritical.size() + engine::kFormatBufferSize> text{};
        kCritical.copy(text.data(), kCritical.size());
        const std::string_view digits =
            engine::FormatGrouped(static_cast<double>(d), std::span<char>(text).subspan(kCritical.size()));
        const std::string_view shown(text.data(), kCritical.size() + digits.size());
        if (ObjectPooler::instance != nullptr) {
            ObjectPooler::instance->CriticalDamageText("DamageText", AnchorPosition(), shown, engine::Color::red);
        }
        if (GameManager::instance != nullptr) GameManager::instance->HitStop(0.2f);
    } else {
        engine::FormatBuffer digits;
        ShowText(engine::FormatGrouped(static_cast<double>(d), digits), engine::Color::white);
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
