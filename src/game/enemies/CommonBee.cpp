/*
 * Drives the pooled bee and wolf through one shared chase, with each kind supplying its distances,
 * animation names and rules. OnEnable resets a creature for each life, Update lets gravity and
 * whirlwind override its own will, and ChaseAndAttack then picks a target, moves and triggers the
 * strike animation. The clip's events switch the damaging object on and off, and OnDisable clears
 * what must not reach the next life.
 */
#include "game/enemies/CommonBee.hpp"

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Switches.hpp"

namespace {

// Squared, so about 77 units of real distance.
constexpr float kLostSqrDistance = 6000.0f;  // farther than this from its target it goes back to the pool
constexpr float kAttackTimerWhileChasing = 1.0f;

}  // namespace

void ChasingCreature::Awake() {
    originalScale = transform().localScale();
}

// Runs for every reuse from the pool, so per-life state is reset here and not in Start. Movement
// stays off until a target comes within the engage distance.
void ChasingCreature::OnEnable() {
    if (aIDestination) aIDestination->target = nullptr;
    target = nullptr;
    EnableComponent(pathAgent, true);
    if (pathAgent) pathAgent->canMove = false;
    EnemySteps::Spawn("EnemyEnable", transform().position());
    BeginLife(static_cast<float>(fullHp), BodyMaterial(), Height());
    engine::Random& random = Rolls();
    // Each life draws its own pace: a moveSpeed of 4 gives roughly 2.8 to 5.2.
    if (pathAgent) pathAgent->maxSpeed = moveSpeed * random.Range(0.7f, 1.3f);
    attackTimer = 1.0f;
}

void ChasingCreature::Start() {
    if (skinnedMeshRenderer) originalColor = skinnedMeshRenderer->material().color();
}

// The order sets priority: gravity beats the whirlwind, and both still move a fallen creature
// because the isAlive check comes after them.
void ChasingCreature::Update() {
    if (gravity) {
        if (HeldByLiveCast()) EnemySteps::DriftToward(transform(), gravityTransform->position());
        return;
    }
    if (inWhirlWind) {
        EnemySteps::CircleWind(transform(), whirlWind.get());
        return;
    }
    // A fallen one only waits for its pop: it neither chases nor strikes.
    if (!isAlive) return;
    ChaseAndAttack();
}

void ChasingCreature::ChaseAndAttack() {
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    engine::GameObject* chased = target.get();
    if (chased == nullptr) return;
    if (aIDestination) aIDestination->target = chased->transform();
    const engine::Vector3 goal = chased->transform().position();
    const float d2 = engine::SqrDistance(transform().position(), goal);
    if (d2 > kLostSqrDistance) {
        // Deactivating leads to OnDisable, which drops the target and closes the attack, so
        // nothing more is done this frame.
        gameObject().SetActive(false);
        return;
    }
    // EngageDistance is squared too: a value of 900 means 30 units.
    if (!(d2 < EngageDistance())) return;
    if (pathAgent) pathAgent->canMove = true;
    if (pathAgent && pathAgent->reachedDestination()) {
        if (ani) ani->SetBool(MoveBool(), false);
        EnableComponent(rVO, false);
        pathAgent->canMove = false;
        transform().LookAt(goal);
        // Chasing holds the timer at 1, so the first strike comes about 1 s after arrival, and
        // later ones every attackDelay seconds while it stays there.
        attackTimer -= engine::Time::deltaTime();
        if (attackTimer < 0.0f) {
            attackTimer = attackDelay;
            if (ani) ani->SetTrigger(AttackTrigger());
        }
        return;
    }
    EnableComponent(rVO, true);
    if (pathAgent) pathAgent->canMove = true;
    attackTimer = kAttackTimerWhileChasing;
    if (ani) ani->SetBool(MoveBool(), true);
}

void ChasingCreature::OnAnimationEvent(const engine::AnimationEvent& event) {
    // A claw that a death or a freeze cut short strikes nothing.
    if (event.functionName == "Attack" && isAlive && enemyAttack) enemyAttack->gameObject().SetActive(true);
    // Closing has no isAlive condition, unlike opening, so a strike object left on can still be
    // switched off after death.
    if (event.functionName == "EndAttack") CloseAttack();
}

void ChasingCreature::OnDisable() {
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterial(BodyMaterial());
    EnableComponent(rVO, false);
    target = nullptr;
    CloseAttack();
    // A tween left on the transform would otherwise carry on into the creature's next life.
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
}

// Neither kind overrides this, so bee and wolf share one material.
engine::Material* ChasingCreature::BodyMaterial() const {
    return GameManager::instance != nullptr ? GameManager::instance->commonBeeMaterial.get() : nullptr;
}

void ChasingCreature::CloseAttack() {
    if (enemyAttack) enemyAttack->gameObject().SetActive(false);
}

void ChasingCreature::StopAvoiding() {
    EnableComponent(rVO, false);
}

// A new Ref field of this class must be added here, after the base has visited its own.
void ChasingCreature::VisitRefs(engine::RefVisitor& visit) {
    Creature::VisitRefs(visit);
    visit(aIDestination);
    visit(rVO);
    visit(rangeSensor);
    visit(enemyAttack);
}

// Built once and shared by every bee; fields not named keep the defaults of Rules.
const Creature::Rules& CommonBee::rules() const {
    static const Rules kBee{.treasureFreezeRoll = 19};
    return kBee;
}

const Creature::Rules& CommonWolf::rules() const {
    static const Rules kWolf{.treasureFreezeRoll = 9, .flyAway = Rules::FlyAway::AtOnce, .heal = 1};
    return kWolf;
}
