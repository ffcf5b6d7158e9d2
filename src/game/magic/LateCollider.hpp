#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/magic/PendingTween.hpp"

namespace engine {
class Collider;
}

// A collider that opens a fixed real time after each switch-on (the effect shows before it hits) and closes
// when its object switches off. Add it after the object's PlayerMagic, which opens the collider at once.
class LateCollider : public engine::Component {
public:
    engine::Ref<engine::Collider> col;  // own collider when the scene sets none

    explicit LateCollider(float openDelay) : openDelay_(openDelay) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(col); }

private:
    float openDelay_;
    PendingTween open_;
};
