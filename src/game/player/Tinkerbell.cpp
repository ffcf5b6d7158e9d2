/*
 * Circles the player and bobs while a countdown in Update decides when to look for an enemy. A
 * pick only stores the target and sets the animator trigger; the projectile is fetched when the
 * clip's "Shoot" event arrives, so target carries the choice between the two moments. The life
 * counter ties each chain of bobs to the switch-on that began it.
 */
#include "game/player/Tinkerbell.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kBobBaseHeight = 0.5f;
constexpr float kBobSeconds = 1.0f;

}  // namespace

void Tinkerbell::VisitRefs(engine::RefVisitor& visit) {
    visit(firePoint);
    visit(animator);
    visit(rangeSensor);
    visit.Each(enemies);
    visit(target);
}

void Tinkerbell::Awake() {
    enemies.reserve(kEnemiesRoom);
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!rangeSensor) rangeSensor = GetComponent<engine::RangeSensor>();
    if (animator) {
        animator->SetBool("Fly Idle", true);
        animator->SetBool("Fly Forward", true);
    }
    // The first shot waits a full delay. OnEnable leaves the timer alone, so a later life goes on
    // from what remained.
    attackTimer = attackDelay;
}

void Tinkerbell::OnEnable() {
    // Must come before Bob, which captures the count; raised afterwards, it would make the new bob
    // look stale and end it after one leg.
    ++life_;
    if (const Player* mage = Player::instance) transform().SetPosition(mage->transform().position());
    target.Reset();
    Bob();
}

// The bob of a life ends with it: a member switched on again starts one bob, not one more.
void Tinkerbell::OnDisable() {
    engine::Tween::KillAll(engine::Ref<engine::Object>(transform()));
    target.Reset();
    enemies.clear();
}

void Tinkerbell::Bob() {
    const float height = kBobBaseHeight + gameObject().world().random().Value();
    const engine::Ref<Tinkerbell> self(this);
    const std::uint32_t lifeNow = life_;
    // Each finished leg starts the next at a newly drawn height. The callback holds a Ref and the
    // life number, so it stops if the object is gone, switched off or already in a later life.
    engine::Tween::MoveY(transform(), height, kBobSeconds).OnComplete([self, lifeNow] {
        Tinkerbell* fairy = self.get();
        if (fairy == nullptr || fairy->life_ != lifeNow || !fairy->gameObject().activeInHierarchy()) return;
        fairy->Bob();
    });
}

void Tinkerbell::Update() {
    const float deltaTime = engine::Time::deltaTime();
    if (const Player* mage = Player::instance) {
        transform().RotateAround(mage->transform().position(), engine::kWorldUp, speed * deltaTime);
    }
    attackTimer -= deltaTime;
    if (attackTimer >= 0.0f) return;
    // Reset before the sensor is asked, so a look that finds nobody also costs a full delay. The
    // overshoot is dropped: with a delay of 2, a timer at -0.01 goes back to 2, not 1.99.
    attackTimer = attackDelay;
    if (!rangeSensor) return;
    enemies = rangeSensor->DetectedObjects();
    if (enemies.empty()) return;
    const int index = gameObject().world().random().Range(0, static_cast<int>(enemies.size()));
    const engine::GameObject* picked = enemies[static_cast<std::size_t>(index)].get();
    if (picked == nullptr) return;
    target = picked->transform();
    transform().LookAt(*target);
    if (animator) animator->SetTrigger("CustomShoot");
}

void Tinkerbell::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "Shoot") Shoot();
}

// Level shots toward the target; one that went back to the pool meanwhile leaves the shot on its heading.
void Tinkerbell::Shoot() {
    if (ObjectPooler::instance == nullptr) return;
    const engine::Vector3 muzzle = firePoint ? firePoint->position() : transform().position();
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("TinkerbellAttack", muzzle);
    if (shot == nullptr) return;
    const engine::Transform* aim = target.get();
    const bool live = aim != nullptr && aim->gameObject().activeInHierarchy();
    const engine::Vector3 way = live ? aim->position() - muzzle : transform().forward();
    // A target straight above or below the muzzle gives no yaw, so the shot then keeps the
    // rotation it came with from the pool.
    if (engine::Vector3(way.x, 0.0f, way.z) != engine::Vector3(0.0f)) {
        shot->transform().SetRotation(engine::YawRotation(way));
    }
}
