#include "game/player/Orbit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kBobAmplitude = -0.4f;
constexpr float kDashSeconds = 0.5f;
constexpr float kHealerPeriod = 1.0f;
constexpr int kBobRateMin = 1;
constexpr int kBobRateMax = 2;

}  // namespace

void Orbit::VisitRefs(engine::RefVisitor& visit) {
    visit(rangeSensor);
    visit.Each(enemies);
    visit(particle);
    visit(sphereCollider);
}

void Orbit::Awake() {
    enemies.reserve(kEnemiesRoom);
    rangeSensor = GetComponent<engine::RangeSensor>();
    sphereCollider = GetComponent<engine::SphereCollider>();
    if (engine::Transform* first = transform().GetChild(0)) particle = first->gameObject();
    originalPosition = transform().localPosition();
}

void Orbit::OnEnable() {
    ++life_;
    tempY = originalPosition.y;
    speed = static_cast<float>(gameObject().world().random().Range(kBobRateMin, kBobRateMax + 1));
    attacking = false;
    attackTimer = fixedAttackTimer;
    // The hit record opens the collider at each switch-on; only a dash opens it here.
    ShowHit(false);
}

// A dash cut short by a switch-off leaves nothing open for the next life: no move, no hit, no glow.
void Orbit::OnDisable() {
    engine::Tween::Kill(moveTween);
    moveTween = {};
    attacking = false;
    ShowHit(false);
    transform().SetLocalPosition(originalPosition);
    enemies.clear();
}

int Orbit::Level() const {
    const SaveManager* record = SaveManager::instance;
    const auto index = static_cast<std::size_t>(attackType);
    if (record == nullptr || index >= record->orbitLevel.size()) return 0;
    return std::max(0, record->orbitLevel[index]);
}

float Orbit::Period() const {
    return std::max(minAttackTimer, fixedAttackTimer - static_cast<float>(Level()));
}

void Orbit::RefreshAttackTimer() {
    if (attackType == AttackType::Barrier) attackTimer = Period();
}

// ---- Each frame ----

// Everything holds still while the mage is down.
void Orbit::Update() {
    const Player* mage = Player::instance;
    if (attacking || mage == nullptr || !mage->isAlive) return;
    attackTimer -= engine::Time::deltaTime();
    if (attackTimer < 0.0f) Act();
    Bob();
}

void Orbit::Act() {
    Player* mage = Player::instance;
    enemies.clear();
    if (rangeSensor) enemies = rangeSensor->DetectedObjects();
    switch (attackType) {
        case AttackType::BodyAttack:
            attackTimer = Period();
            if (const engine::GameObject* facing = DrawEnemy()) {
                transform().LookAt(facing->transform());
                if (const engine::GameObject* struck = DrawEnemy()) Dash(struck->transform().position());
            }
            break;
        case AttackType::Healer:
            mage->Heal(Level());
            attackTimer = kHealerPeriod;
            break;
        case AttackType::Barrier:
            if (mage->barrier && !mage->barrier->activeSelf()) ShowObject(mage->barrier, true);
            attackTimer = Period();
            break;
        case AttackType::DrainHP:
            break;  // a kill rolls the drain; the timer stays spent
        case AttackType::LightRay:
            if (const engine::GameObject* struck = DrawEnemy(); struck != nullptr && ObjectPooler::instance) {
                ObjectPooler::instance->SpawnFromPool("LightRay", struck->transform().position());
            }
            attackTimer = Period();
            break;
    }
}

const engine::GameObject* Orbit::DrawEnemy() {
    if (enemies.empty()) return nullptr;
    const int index = gameObject().world().random().Range(0, static_cast<int>(enemies.size()));
    return enemies[static_cast<std::size_t>(index)].get();
}

// The bob writes the world height only; x and z follow the mage.
void Orbit::Bob() {
    tempY += engine::Time::unscaledDeltaTime();
    engine::Vector3 at = transform().position();
    at.y = originalPosition.y + kBobAmplitude * std::sin(tempY * speed);
    transform().SetPosition(at);
}

// ---- The body attack ----

// Out to the enemy with the hit open, back home with it closed; the period counts from the return.
void Orbit::Dash(const engine::Vector3& point) {
    attacking = true;
    engine::Tween::Kill(moveTween);
    ShowHit(true);
    const engine::Ref<Orbit> self(this);
    const std::uint32_t lifeNow = life_;
    moveTween = engine::Tween::Move(transform(), point, kDashSeconds).OnComplete([self, lifeNow] {
        Orbit* orbit = self.get();
        if (orbit != nullptr && orbit->life_ == lifeNow) orbit->EndDash();
    });
}

void Orbit::EndDash() {
    ShowHit(false);
    const engine::Ref<Orbit> self(this);
    const std::uint32_t lifeNow = life_;
    moveTween = engine::Tween::LocalMove(transform(), originalPosition, kDashSeconds).OnComplete([self, lifeNow] {
        Orbit* orbit = self.get();
        if (orbit == nullptr || orbit->life_ != lifeNow) return;
        orbit->moveTween = {};
        orbit->attacking = false;
    });
}

// The dash's hit and its glow go on and off together.
void Orbit::ShowHit(bool shown) {
    EnableComponent(sphereCollider, shown);
    ShowObject(particle, shown);
}
