#include "game/player/TargetProjectile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"

// A use starts without a target: the pool may hand out a copy of a shot still in flight, which would
// otherwise chase the original's enemy.
void TargetProjectile::OnEnable() {
    target.Reset();
    engine::Random& random = gameObject().world().random();
    randomUpAngle = random.Range(0.0f, upAngle);
    randomSideAngle = random.Range(-sideAngle, sideAngle);
}

// A pooled projectile never keeps an old target into its next flight.
void TargetProjectile::OnDisable() {
    target.Reset();
}

void TargetProjectile::Update() {
    const float deltaTime = engine::Time::deltaTime();
    const engine::Transform* goal = target.get();
    const bool guided = SaveManager::instance != nullptr && SaveManager::instance->guideMissile;
    if (guided) {
        if (goal == nullptr || !goal->gameObject().activeInHierarchy()) {
            if (ObjectPooler::instance != nullptr) {
                ObjectPooler::instance->SpawnFromPool("projectileHit", transform().position());
            }
            gameObject().SetActive(false);
            return;
        }
        Steer(*goal, deltaTime);
        return;
    }
    if (goal == nullptr) {
        transform().Translate(transform().forward() * (speed * deltaTime), engine::Space::World);
        return;
    }
    Steer(*goal, deltaTime);
}

// The fixed side and up turns make the path bow while each step still heads mostly at the target.
void TargetProjectile::Steer(const engine::Transform& goal, float deltaTime) {
    engine::Transform& self = transform();
    const engine::Vector3 to = goal.position() - self.position();
    const engine::Vector3 axis = engine::Cross(to, engine::kWorldUp);
    const engine::Quaternion q =
        engine::AngleAxis(randomSideAngle, engine::kWorldUp) * engine::AngleAxis(randomUpAngle, axis);
    const engine::Vector3 dir = q * to;
    const engine::Vector3 heading = engine::Normalized(dir);
    self.Translate(heading * (deltaTime * speed), engine::Space::World);
    // On the target itself there is no direction to face; the last heading stays.
    if (heading != engine::Vector3(0.0f)) self.SetRotation(engine::LookRotation(dir));
}
