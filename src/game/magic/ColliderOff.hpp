#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/magic/PendingTween.hpp"

namespace engine {
class Collider;
}

// A short hit window: the collider opens at each switch-on and closes `delay` real seconds later, so an
// area magic hits what stands in it when it lands and not what walks in afterwards.
class ColliderOff final : public engine::Behaviour<ColliderOff> {
public:
    float delay = 0.1f;
    engine::Ref<engine::Collider> col;  // own collider when the scene sets none

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(col); }

private:
    PendingTween close_;
};
