/*
 * Chains its tweens from each switch-on: growth and the life timer start together, and the timer's
 * end starts the collapse.
 */
#include "game/magic/BlackHole.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/magic/ShrinkAway.hpp"

void BlackHole::OnEnable() {
    transform().SetLocalScale(engine::Vector3(0.0f));
    grow_.Set(engine::Tween::Scale(transform(), kFullScale, kGrowSeconds));
    const engine::Ref<BlackHole> self(*this);
    life_.Set(engine::Tween::DelayedCall(kLifeSeconds, [self] {
                  if (BlackHole* hole = self.get())
                      hole->collapse_.Set(ShrinkAway::Start(hole->transform(), kCollapseSeconds));
              }).SetRealTime());
}

// Without these kills, a timer from this use could collapse the hole during its next one.
void BlackHole::OnDisable() {
    grow_.Kill();
    life_.Kill();
    collapse_.Kill();
}
