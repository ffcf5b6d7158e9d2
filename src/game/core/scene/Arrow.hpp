#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// Lies flat and points at the current stage's boss.
class Arrow final : public engine::Behaviour<Arrow> {
public:
    std::vector<engine::Ref<engine::Transform>> bosses;  // one per stage

    void Update() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit.Each(bosses); }
};
