#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// Keeps turning to look at its target.
class LookCamera final : public engine::Behaviour<LookCamera> {
public:
    engine::Ref<engine::Transform> target;

    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(target); }
};
