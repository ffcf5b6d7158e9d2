#include "game/magic/LateCollider.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"

void LateCollider::Awake() {
    if (!col) col = GetComponent<engine::Collider>();
}

void LateCollider::OnEnable() {
    EnableComponent(col, false);
    const engine::Ref<engine::Collider> collider = col;
    open_.Set(engine::Tween::DelayedCall(openDelay_, [collider] { EnableComponent(collider, true); }).SetRealTime());
}

void LateCollider::OnDisable() {
    // A call left from this use must not open the collider during the next one.
    open_.Kill();
    EnableComponent(col, false);
}
