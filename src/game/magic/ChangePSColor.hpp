#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class ParticleSystem;
}

// Tints an effect's particle systems; attack objects use it to take their owner's colour.
class ChangePSColor final : public engine::Behaviour<ChangePSColor> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ps;

    void VisitRefs(engine::RefVisitor& visit) override { visit.Each(ps); }

    void ChangeColor(const engine::Color& color);
};
