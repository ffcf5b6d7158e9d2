#include "game/bosses/Horn.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/player/Player.hpp"

Horn::Horn() {
    dialogueNumber = 1;
    companionsMoveBar = true;
}

void Horn::VisitRefs(engine::RefVisitor& visit) {
    DefaultBoss::VisitRefs(visit);
    visit(firePoint);
}

void Horn::MeetingPose() {
    if (ani) ani->SetBool("Fly Idle", true);
}

void Horn::FightPose() {
    if (ani) ani->SetBool("Fly Forward", true);
}

// It hovers also before the meeting, but not in a frame the meeting's distance test ends.
void Horn::Update() {
    if (!isAlive || frozen || Pulled() || !Meet()) return;
    if (ReadyToChase()) ChaseAndAttack(pathAgent && pathAgent->reachedDestination());
    Float();
}

// A pulled Horn sinks toward the ground; the next hover frame puts it back on its sine.
void Horn::Float() {
    tempY += engine::Time::deltaTime();
    const engine::Vector3 here = transform().position();
    transform().SetPosition({here.x, hover.middle + hover.swing * std::sin(hover.rate * tempY), here.z});
}

engine::Vector3 Horn::Muzzle() const {
    return firePoint ? firePoint->transform().position() : transform().position();
}

void Horn::AnimationEvent(std::string_view str) {
    if (str == "Shoot") Shoot();
    if (str == "Skill") CallLightning();
}

// Aimed at the mage's muzzle, pitch and all, so a mage on its bird above is shot at upward.
void Horn::Shoot() {
    attackTimer = fixedAttackDelay;
    if (ObjectPooler::instance == nullptr) return;
    const engine::Vector3 from = Muzzle();
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("HornProjedtile", from);
    if (shot == nullptr) return;
    Report("shoots at the mage");
    const Player* mage = Player::instance;
    engine::Vector3 at = AimPoint();
    if (mage != nullptr) at = mage->firePoint ? mage->firePoint->position() : mage->transform().position();
    shot->transform().SetRotation(engine::LookRotation(at - from));
}

// The markers go on after a fall; a switch-off ends them.
void Horn::CallLightning() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool("Sparkle", Muzzle());
    Report("calls lightning");
    const engine::Ref<Horn> self(this);
    const std::uint32_t lifeNow = life();
    for (int i = 0; i < rain.markers; ++i) {
        engine::Tween::DelayedCall(static_cast<float>(i) * rain.every, [self, lifeNow] {
            if (Horn* boss = self.get()) boss->PlaceMarker(lifeNow);
        }).SetRealTime();
    }
}

// Only around a target sensed at that moment.
void Horn::PlaceMarker(std::uint32_t lifeNow) {
    if (!IsLife(lifeNow) || !target || ObjectPooler::instance == nullptr) return;
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 around = target->transform().position();
    const float x = random.Range(around.x - rain.spread, around.x + rain.spread);
    const float z = random.Range(around.z - rain.spread, around.z + rain.spread);
    DropMarker({x, rain.height, z}, "EnemyLightning");
}
