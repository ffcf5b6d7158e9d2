/*
 * Flies a pooled lob from switch-on to landing. OnEnable draws the angle and starts the routine,
 * which takes an aim point, lets Launch work out speeds and duration, then moves the projectile
 * frame by frame. The flight values are members, so just one routine may use them at a time;
 * `life_` ensures that.
 */
#include "game/bosses/attacks/Lob.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void Lob::Awake() {
    Projectile = transform();
}

void Lob::OnEnable() {
    ++life_;
    firingAngle = gameObject().world().random().Range(kMinFiringAngle, kMaxFiringAngle);
    StartRoutine(SimulateProjectile());
}

// Around the mage as it stands at the launch; with no mage, where the lob already is.
engine::Vector3 Lob::AimPoint() {
    engine::Random& random = gameObject().world().random();
    const int a = random.Range(-Spread(), Spread());
    const int b = random.Range(-Spread(), Spread());
    // The draws come first, so the random sequence moves on equally with or without a mage.
    if (Player::instance == nullptr) return transform().position();
    const engine::Vector3 mage = Player::instance->transform().position();
    return {mage.x + static_cast<float>(a), kAimHeight, mage.z + static_cast<float>(b)};
}

bool Lob::Launch(const engine::Vector3& aim) {
    engine::Transform& projectile = Projectile ? *Projectile : transform();
    const float distance = engine::Distance(projectile.position(), aim);
    const float angle = firingAngle * kDegreesToRadians;
    // Solves the level range formula for speed. At distance 10, 45 degrees and gravity 9.8 the
    // speed is about 9.9, Vx and Vy are both 7, and the flight lasts about 1.43 seconds.
    const float speed = std::sqrt(distance / (std::sin(2.0f * angle) / gravity));
    Vx = speed * std::cos(angle);
    Vy = speed * std::sin(angle);
    flightDuration = distance / Vx;
    elapse_time = 0.0f;
    // A lob on its aim point would divide zero by zero and turn toward no direction at all.
    if (distance < kLandAtOnce || !std::isfinite(flightDuration)) return false;
    projectile.SetRotation(engine::LookRotation(aim - projectile.position()));
    return true;
}

engine::Routine Lob::SimulateProjectile() {
    const std::uint32_t lifeNow = life_;
    if (!Launch(AimPoint())) {
        LandAndEnd();
        co_return;
    }
    while (elapse_time < flightDuration) {
        const float dt = engine::Time::deltaTime();
        engine::Transform& projectile = Projectile ? *Projectile : transform();
        projectile.Translate({0.0f, Rise() * (Vy - gravity * elapse_time) * dt, Vx * dt});
        elapse_time += dt;
        co_await engine::NextFrame{};
        // A new switch-on has its own routine; an older one going on would advance the same
        // elapse_time twice a frame.
        if (life_ != lifeNow) co_return;
    }
    LandAndEnd();
}

void Lob::LandAndEnd() {
    Land();
    gameObject().SetActive(false);
}
