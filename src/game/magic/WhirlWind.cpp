/*
 * Spins the object about its parent and ends it with two separate real-time calls started at each
 * switch-on: one zeroes the emission rates, the later one hides the object. Awake saves the rates
 * that SetEmission writes back, so the next cast blows again.
 */
#include "game/magic/WhirlWind.hpp"

#include <cstddef>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"

void WhirlWind::Awake() {
    // A copy keeps the rates its original took, even if it was copied while calm.
    if (!psEmission.empty()) return;
    psEmission.reserve(ps.size());
    // A missing system still takes a slot, so that psEmission[i] stays the rate of ps[i].
    for (const engine::Ref<engine::ParticleSystem>& system : ps)
        psEmission.push_back(system ? system->emission.rateOverTime : 0.0f);
}

void WhirlWind::OnEnable() {
    SetEmission(true);
    const engine::Ref<WhirlWind> self(*this);
    calm_.Set(engine::Tween::DelayedCall(lifeTime, [self] {
                  if (WhirlWind* wind = self.get()) wind->SetEmission(false);
              }).SetRealTime());
    const engine::Ref<engine::GameObject> object(gameObject());
    end_.Set(engine::Tween::DelayedCall(lifeTime + kFadeSeconds, [object] {
                 ShowObject(object, false);
             }).SetRealTime());
}

void WhirlWind::OnDisable() {
    calm_.Kill();
    end_.Kill();
}

void WhirlWind::Update() {
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    // Game time, unlike the two calls in OnEnable: at 180 degrees per second a circle takes 2 game
    // seconds, and slowed time gives fewer circles per cast.
    transform().RotateAround(parent->position(), {0.0f, 1.0f, 0.0f}, moveStrength * engine::Time::deltaTime());
}

void WhirlWind::SetEmission(bool blowing) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
        engine::ParticleSystem* system = ps[i].get();
        if (system == nullptr) continue;
        system->emission.rateOverTime = blowing && i < psEmission.size() ? psEmission[i] : 0.0f;
    }
}
