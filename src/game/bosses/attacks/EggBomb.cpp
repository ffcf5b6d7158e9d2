/*
 * Runs an egg's life from switch-on to burst. OnEnable starts two clocks, the colour change on
 * game time and the fuse on real time, so a slowed game can burst an egg that is not yet fully
 * red. The fuse only switches the object off; OnDisable spawns the burst, so both ways of ending
 * share it.
 */
#include "game/bosses/attacks/EggBomb.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/fx/Material.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"

namespace {

engine::TweenHandle ColorTo(const engine::Ref<engine::SkinnedMeshRenderer>& body, const engine::Color& color,
                            float seconds) {
    return engine::Tween::To(
        body, [body] { return body ? body->material().color() : engine::Color::white; },
        [body](const engine::Color& value) {
            // The renderer can be gone by the time the tween runs, so it is checked on each call.
            if (body) body->material().SetColor(value);
        },
        color, seconds);
}

}  // namespace

EggBomb::EggBomb(const EggBomb& other)
    : Behaviour(other), effect(other.effect), skinnedMeshRenderer(other.skinnedMeshRenderer) {}

EggBomb& EggBomb::operator=(const EggBomb& other) {
    Behaviour::operator=(other);
    effect = other.effect;
    skinnedMeshRenderer = other.skinnedMeshRenderer;
    return *this;
}

void EggBomb::OnEnable() {
    ++life_;
    Ripen();
    const engine::Ref<EggBomb> self(*this);
    // The life number ties the fuse to this switch-on: a call left from an earlier life finds a
    // different number and does nothing.
    fuse_ = engine::Tween::DelayedCall(kFuseSeconds, [self, lifeNow = life_] {
                EggBomb* egg = self.get();
                if (egg != nullptr && egg->life_ == lifeNow) egg->gameObject().SetActive(false);
            }).SetRealTime();
}

void EggBomb::OnDisable() {
    fuse_.Kill();
    StopRipening();
    if (ObjectPooler::instance != nullptr && !effect.empty()) {
        ObjectPooler::instance->SpawnFromPool(effect, transform().position());
    }
}

// White at once, then red over the ripening; the two run together in that order.
void EggBomb::Ripen() {
    StopRipening();
    if (!skinnedMeshRenderer) return;
    ColorTo(skinnedMeshRenderer, engine::Color::white, 0.0f);
    ColorTo(skinnedMeshRenderer, engine::Color::red, kRipenSeconds);
}

void EggBomb::StopRipening() {
    if (skinnedMeshRenderer) engine::Tween::KillAll(skinnedMeshRenderer);
}
