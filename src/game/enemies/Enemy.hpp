#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/enemies/DefaultEnemy.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemyObject.hpp"
#include "game/enemies/EnemySteps.hpp"
#include "game/enemies/IDamageable.hpp"

class PlayerMagic;

// The pooled humanoid enemy. Each time the pool hands it out it dresses itself from a template of the
// territory it stands in and rolls a size class, then chases the nearest sensed target and strikes it
// with the template's weapon. Magic, the mage's dagger and the companions' blows hurt it.
class Enemy final : public engine::Behaviour<Enemy, DefaultEnemy>, public IDamageable {
public:
    using Template = std::shared_ptr<const EnemyObject>;

    // A size class of the set-up's roll 0..99: the body's scale and what it does to the blow and the hit
    // points of the template.
    struct SizeClass {
        int lastRoll = 99;      // rolls above the class before, up to this one, fall in this class
        float minScale = 1.0f;  // the scale is drawn in [minScale, maxScale] (no draw when they meet)
        float maxScale = 1.0f;
        bool blowByScale = false;  // the blow grows with the drawn scale instead of by `blowFactor`
        float blowFactor = 1.0f;
        float hpFactor = 1.0f;
    };
    // How often a kind of weapon strikes.
    struct AttackCadence {
        EnemyObject::WeaponType weaponType = EnemyObject::WeaponType::Melee;
        float firstAttack = 1.0f;  // seconds before the first blow of a life
        float attackDelay = 1.0f;  // seconds between blows
    };

    std::vector<Template> goblinEnemyObject;               // Human land, weak: at least 2
    std::vector<Template> goblinStrongEnemy;               // Human land, strong: at least 3
    std::vector<Template> elfEnemy;                        // at least 4
    std::vector<Template> orcEnemy;                        // at least 5
    std::vector<Template> undeadEnemy;                     // at least 4
    Template enemyObject;                                  // the template of this life
    std::vector<engine::Ref<engine::GameObject>> enemies;  // one model per enemy type
    std::vector<engine::Ref<engine::GameObject>> weapons;  // one per weapon but None; Wand and Bow are muzzles
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::GameObject> iceFog;
    bool isAlive = false;
    int level = 0;
    float attackTimer = 0.0f;
    float attackDelay = 0.0f;
    bool inWhirlWind = false;
    bool isFrost = false;
    engine::Ref<engine::Transform> whirlWind;
    engine::Ref<engine::DestinationSetter> aIDestination;
    engine::Color originalColor;
    engine::Ref<engine::AvoidanceAgent> rVO;
    engine::Ref<engine::RangeSensor> rangeSensor;
    engine::Ref<engine::GameObject> target;
    engine::Ref<EnemyAttack> enemyAttack;
    engine::Ref<engine::Collider> attackCol;
    bool gravity = false;
    engine::Ref<engine::Transform> gravityTransform;

    // Scene tuning: the size classes in roll order, and the cadence of each weapon type (a type without
    // one keeps the timing it had).
    std::vector<SizeClass> sizeClasses;
    std::vector<AttackCadence> attackCadences;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void AnimationEvent(std::string_view str);
    // The magic-hit intake.
    void Damage(PlayerMagic& tempMagic) override;
    // Spawns `str` at the enemy's feet height 1; an empty tag spawns nothing.
    void DamageEffect(std::string_view str);
    void Die();
    void FlyAway(const engine::Vector3& originPosition);

    // Counts the enemy's lives: a timer from an earlier life finds another number and does nothing.
    std::uint32_t life() const { return life_; }

private:
    // A1: what a new life forgets before its set-up.
    void StartClean();
    // A2, step by step.
    void SetUp();
    void ForgetLastLife();
    void WearTemplate(const Template& chosen);
    void WakeUp();
    void ArmWithTemplate(const EnemyObject& type);
    void StatsOfTemplate(const EnemyObject& type);
    void TimeAttacks(const EnemyObject& type);
    void ShowOpaque();
    void RollSizeClass(const EnemyObject& type);
    const SizeClass* SizeClassOf(int roll) const;
    Template ChooseTemplate();

    void PullTowardHold();
    void ChaseAndAttack();
    void StandAndStrike(const engine::Vector3& goal);
    void Approach();
    // Lost far behind its target (or the mage, when nothing is sensed): back to the pool without a reward.
    bool GiveUpWhenLost(const engine::Vector3& from);
    void Attack();
    bool CanStrike() const;
    void CloseBlow();
    void Shoot(const engine::Vector3& muzzle, const char* tag);

    // The intake, step by step.
    void CloseMagicCollider(const PlayerMagic& m);
    void HitStop(const PlayerMagic& m);
    void HoldInGravity(PlayerMagic& m);
    void CaptureIntoBlackHole(const PlayerMagic& m);
    bool LiftIntoWhirlWind(const PlayerMagic& m);
    void FreezeRolls(const PlayerMagic& m);
    void TakeMagicDamage(const PlayerMagic& m);
    void KnockBack(PlayerMagic& m);
    // The hold is the cast that made it, in the life it had then, still on.
    bool HeldByLiveCast() const;
    // After a thaw or a release: moves again only when alive, thawed and not held.
    bool MoveAgainIfFree();
    void StopLiving();
    void DrainHeal();

    void Freeze();
    void Thaw();
    void Gravity();
    void RedFlash();
    void DaggerHit();
    void CompanionHit(engine::Collider& other);
    void Fall();
    void DeathPop();
    // Where floating texts and the dust appear: the first child.
    engine::Vector3 AnchorPosition() const;
    void ShowText(std::string_view text, const engine::Color& color) const;
    void ShowNumber(int damage) const;
    void SkinOfTemplate();
    // Runs `step` after real seconds, unless the enemy has switched off or begun another life by then.
    void AfterRealSeconds(float seconds, void (Enemy::*step)());
    engine::Routine DieCoroutine(engine::Ref<PlayerMagic> magic, engine::Vector3 hitPosition, bool flyAway);

    std::uint32_t life_ = 0;
    EnemySteps::GravityHold gravityCast_;  // the gravity magic that holds the enemy
};
