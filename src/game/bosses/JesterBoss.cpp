/*
 * Runs a melee boss as a loop between a per-frame update and the events of its animation clips. In
 * a frame where nothing holds the boss, two timers run down: one starts the smoke, the other a
 * blow at the goal. Both begin through animator values, and the clip's events then work the hit
 * collider, summon the jesters and end the smoke. Between StartSmoke and that end event, useSkill
 * stops the chase and both timers.
 */
#include "game/bosses/JesterBoss.hpp"

#include <cstddef>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/enemies/Enemy.hpp"

namespace {

using WeaponType = EnemyObject::WeaponType;
using MeleeType = EnemyObject::MeleeType;

constexpr float kChaseAttackTimer = 1.0f;  // the wait at the goal after a chase, run down twice as fast
constexpr float kBodyAlpha = 0.5f;
// Indexes the crowd enemy's model list, so that list must keep the order of EnemyType.
constexpr std::size_t kJesterModel = static_cast<std::size_t>(EnemyObject::EnemyType::Jester);

// "Animation_int": the boss's pose.
constexpr int kPoseIdle = 0;
constexpr int kPoseSmoke = 5;
constexpr int kPoseEndSmoke = -1;
constexpr int kNoBlow = -1;

}  // namespace

// A new life: it waits where it stood when it was switched off.
void JesterBoss::OnEnable() {
    BeginLife();
    if (skinnedMeshRenderer) {
        engine::Material& body = skinnedMeshRenderer->material();
        engine::Color color = body.color();
        color.a = kBodyAlpha;
        body.SetColor(color);
    }
    ResetFight();
    if (pathAgent) pathAgent->destination = transform().position();
    // A switch-off in mid-smoke can lose the end event, and Update would then return early for the
    // whole new life.
    useSkill = false;
}

void JesterBoss::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(attackCollider);
}

void JesterBoss::Update() {
    if (!isAlive || useSkill || frozen) return;
    // Tested before Meet, so a boss that has not met the mage is pulled too, but not during smoke
    // or a freeze.
    if (gravity) {
        PullTowardGravity();
        return;
    }
    if (!Meet()) return;
    ChaseAndAttack();
}

void JesterBoss::ChaseAndAttack() {
    if (!ReadyToChase()) return;
    const float dt = engine::Time::deltaTime();
    skillTimer -= dt;
    attackTimer -= dt;
    if (skillTimer < 0.0f) {
        StartSmoke();
        return;
    }
    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        StandAndStrike(dt);
    } else {
        Run();
    }
}

// At the goal the attack timer runs down a second time in the same frame.
void JesterBoss::StandAndStrike(float dt) {
    HoldAtGoal();
    if (ani) ani->SetFloat("Speed_f", 0.0f);
    // With the step in ChaseAndAttack this takes 2 × dt a frame: the 1.0 left by a chase lasts
    // about half a second, a fixedAttackDelay of 3 about 1.5 seconds.
    attackTimer -= dt;
    if (attackTimer < 0.0f) {
        attackTimer = fixedAttackDelay;
        if (ani) {
            ani->SetInteger("WeaponType_int", static_cast<int>(WeaponType::Melee));
            ani->SetInteger("MeleeType_int", static_cast<int>(MeleeType::OneHand));
        }
    }
}

void JesterBoss::Run() {
    Pursue();
    if (ani) {
        ani->SetFloat("Speed_f", 1.0f);
        ani->SetInteger("WeaponType_int", static_cast<int>(WeaponType::Melee));
        ani->SetInteger("MeleeType_int", kNoBlow);
    }
    // Refilled on every frame of the chase, so no blow can fall due before the boss reaches its
    // goal.
    attackTimer = kChaseAttackTimer;
    const engine::Vector3 here = transform().position();
    transform().SetPosition({here.x, 0.0f, here.z});
}

void JesterBoss::StartSmoke() {
    useSkill = true;
    // Refilled now but held until useSkill clears, so the full wait counts from the end of the
    // smoke.
    skillTimer = fixedSkillTimer;
    if (pathAgent) pathAgent->canMove = false;
    if (ani) {
        ani->SetFloat("Speed_f", 0.0f);
        ani->SetInteger("Animation_int", kPoseIdle);
        ani->SetInteger("Animation_int", kPoseSmoke);
    }
}

void JesterBoss::AnimationEvent(std::string_view str) {
    if (!isAlive) return;
    if (str == "OneHand") EnableComponent(attackCollider, true);
    if (str == "EndAttack") {
        EnableComponent(attackCollider, false);
        // Restarts the wait that StandAndStrike began, so the pause counts from the end of the
        // blow, not its start.
        attackTimer = fixedAttackDelay;
        // One blow per run-out of the timer: the clip does not start again on its own.
        if (ani) ani->SetInteger("MeleeType_int", kNoBlow);
    }
    if (str == "Smoking") {
        for (int i = 0; i < kSummons; ++i)
            Summon();
    }
    if (str == "EndSmoking") {
        if (ani) ani->SetInteger("Animation_int", kPoseEndSmoke);
        useSkill = false;
    }
}

// A crowd enemy, dressed by its land when the pool switched it on, turned into a jester.
void JesterBoss::Summon() {
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 here = transform().position();
    // The integer Range leaves out its upper end, hence the + 1: bounds of -4 and 4 give whole
    // offsets from -4 to 4.
    const engine::Vector3 at{here.x + static_cast<float>(random.Range(summonSpreadMin, summonSpreadMax + 1)), 0.0f,
                             here.z + static_cast<float>(random.Range(summonSpreadMin, summonSpreadMax + 1))};
    if (ObjectPooler::instance == nullptr) return;
    engine::GameObject* member = ObjectPooler::instance->GetSpawnFromPool("commonEnemy", at);
    Enemy* enemy = member != nullptr ? member->GetComponent<Enemy>() : nullptr;
    if (enemy == nullptr) return;
    // These changes must follow the spawn, whose switch-on dresses the enemy; hiding each model
    // first leaves at most the jester showing.
    for (const engine::Ref<engine::GameObject>& model : enemy->enemies)
        ShowObject(model, false);
    if (kJesterModel < enemy->enemies.size()) ShowObject(enemy->enemies[kJesterModel], true);
    if (jester) enemy->enemyObject = jester;
    enemy->hp = jesterHp;
    for (const engine::Ref<engine::GameObject>& weapon : enemy->weapons)
        ShowObject(weapon, false);
}
