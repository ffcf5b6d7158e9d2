/*
 * Resets the enemy at each switch-on, then in every frame of its life either drifts with a gravity
 * magic or refreshes its target and bobs. Summoning is driven by animation events, not by Update.
 * Hits are left to the base class, which asks for this enemy's differences through rules() and the
 * other overrides. Awake has to come before OnEnable, which passes the material saved there on to
 * BeginLife.
 */
#include "game/enemies/OneEyedBat.hpp"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kSummons = 3;
constexpr float kSummonDistance = 4.0f;

}  // namespace

void OneEyedBat::Awake() {
    originalScale = transform().localScale();
    if (skinnedMeshRenderer) {
        originalMaterial = skinnedMeshRenderer->sharedMaterial();
        originalColor = skinnedMeshRenderer->material().color();
    }
}

void OneEyedBat::OnEnable() {
    if (aIDestination) aIDestination->target = nullptr;
    target = nullptr;
    EnableComponent(pathAgent, true);
    if (pathAgent) pathAgent->canMove = false;
    BeginLife(fullHp, BodyMaterial(), 0.0f);
    engine::Random& random = Rolls();
    // Drawn from moveSpeed each time, not from the last maxSpeed, so the spread does not build up
    // over several lives. A moveSpeed of 2 gives 1.4 to 2.6.
    if (pathAgent) pathAgent->maxSpeed = moveSpeed * random.Range(0.7f, 1.3f);
}

void OneEyedBat::Update() {
    if (!isAlive) return;
    // Held, it drifts toward the magic at the height it had; it bobs again once let go.
    if (gravity && gravityTransform) {
        if (HeldByLiveCast()) EnemySteps::DriftToward(transform(), gravityTransform->position(), true);
        // Leaving here also keeps tempY still, so the bob later resumes at the phase where it
        // stopped.
        return;
    }
    target = rangeSensor ? rangeSensor->GetNearest() : nullptr;
    tempY += engine::Time::deltaTime();
    const engine::Vector3 here = transform().position();
    // Writes an absolute height between 0 and 2 that repeats about every 3.14 seconds; any other
    // change to the height is overwritten in the next free frame.
    transform().SetPosition({here.x, std::sin(2.0f * tempY) + 1.0f, here.z});
}

void OneEyedBat::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "Spawn") SummonAroundMage();
}

// At 0, 60 and 120 degrees around the mage.
void OneEyedBat::SummonAroundMage() {
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    const engine::Vector3 centre = mage->transform().position();
    for (int i = 0; i < kSummons; ++i) {
        // The angle counts from the z axis, since sine feeds x. The offsets come to about (0, 4),
        // (3.46, 2) and (3.46, -2) in x and z.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
        EnemySteps::Spawn("commonEnemy", centre + engine::Vector3(kSummonDistance * std::sin(angle), 0.0f,
                                                                  kSummonDistance * std::cos(angle)));
    }
}

void OneEyedBat::OnDisable() {
    EnableComponent(rVO, false);
    target = nullptr;
    // A tween still running on the transform would otherwise go on changing the body after the
    // next switch-on.
    engine::Tween::KillAll(engine::Ref<engine::Transform>(transform()));
}

const Creature::Rules& OneEyedBat::rules() const {
    // One table is built at the first call and shared by all instances, so nothing that differs
    // between them belongs in it.
    static const Rules kBat{.takesDagger = false,
                            .hold = Rules::Hold::PullAndHurt,
                            .captured = false,
                            .flyAway = Rules::FlyAway::None,
                            .fireWandBonus = false,
                            .paysKill = false,
                            .companionKills = false,
                            .koreanFreeze = true};
    return kBat;
}

void OneEyedBat::StopAvoiding() {
    EnableComponent(rVO, false);
}

void OneEyedBat::VisitRefs(engine::RefVisitor& visit) {
    Creature::VisitRefs(visit);
    visit(originalMaterial);
    visit(aIDestination);
    visit(rVO);
    visit(rangeSensor);
}
