#include "game/magic/LateCollider.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"

namespace {

void SetOpen(const engine::Ref<engine::Collider>& col, bool open) {
    if (engine::Collider* collider = col.get()) collider->SetEnabled(open);
}

}  // namespace

void LateCollider::Awake() {
    if (!col) col = GetComponent<engine::Collider>();
}

void LateCollider::OnEnable() {
    SetOpen(col, false);
    const engine::Ref<engine::Collider> collider = col;
    open_.Set(engine::Tween::DelayedCall(openDelay_, [collider] { SetOpen(collider, true); }).SetRealTime());
}

void LateCollider::OnDisable() {
    // A call left from this use must not open the collider during the next one.
    open_.Kill();
    SetOpen(col, false);
}
