#include "game/core/DamageText.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace {

constexpr float kRise = 40.0f;  // screen pixels
constexpr float kRiseSeconds = 0.4f;
constexpr float kPopScale = 4.0f;
constexpr float kShrinkSeconds = 0.25f;

}  // namespace

void DamageText::OnEnable() {
    const engine::Ref<engine::Transform> own(transform());
    // A reused text drops what its last showing left running.
    engine::Tween::KillAll(own);
    // Relative from where the pool puts it, read when the rise starts.
    engine::Tween::MoveY(own, kRise, kRiseSeconds).SetRelative().SetRealTime();
    transform().SetLocalScale(engine::Vector3(kPopScale));
    engine::Tween::Scale(own, 1.0f, kShrinkSeconds).SetRealTime();
}
