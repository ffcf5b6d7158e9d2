#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/nav/PathAgent.hpp"

// What the common enemies and the ground bosses share. It has no behaviour of its own: every enemy has
// its own creation, enable and hit handlers.
class DefaultEnemy : public engine::Component {
public:
    float hp = 0.0f;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::PathAgent> pathAgent;
    bool dieImmediately = false;  // the death pop plays at once instead of after a wait

    void VisitRefs(engine::RefVisitor& visit) override {
        visit(ani);
        visit(pathAgent);
    }
};
