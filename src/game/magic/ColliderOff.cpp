#include "game/magic/ColliderOff.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"

void ColliderOff::Awake() {
    if (!col) col = GetComponent<engine::Collider>();
}

void ColliderOff::OnEnable() {
    EnableComponent(col, true);
    const engine::Ref<engine::Collider> collider = col;
    close_.Set(engine::Tween::DelayedCall(delay, [collider] {
                   EnableComponent(collider, false);
               }).SetRealTime());
}

void ColliderOff::OnDisable() {
    // Closing belongs to this use: a reused member gets its own full window.
    close_.Kill();
}
