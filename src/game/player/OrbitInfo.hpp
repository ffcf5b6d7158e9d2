#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

// The shop's label of one orbiting companion's strength, written each time it shows: "-" while the orbit
// is not owned.
class OrbitInfo final : public engine::Behaviour<OrbitInfo> {
public:
    enum class Type { Attack = 0, Healer = 1, Barrier = 2, Drain = 3, Ray = 4 };

    Type type = Type::Attack;
    engine::Ref<engine::Text> orbitLevel;
    // The shortest cooldown shown: the orbits never act faster than their floor, however high the level.
    int minCooldown = 1;

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(orbitLevel); }
};
