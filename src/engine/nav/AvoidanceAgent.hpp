#pragma once

#include "engine/core/Component.hpp"
#include "engine/nav/NavigationSystem.hpp"

namespace engine {

// Keeps its object's path agent clear of other avoiding bodies. Agents steer off anything they are about
// to walk into and are pushed apart when they overlap; `priority` (0..1) decides who gives way: between
// two agents the one of lower priority yields more, and one that may not move (or has no enabled path
// agent) does not yield at all.
class AvoidanceAgent final : public Behaviour<AvoidanceAgent> {
public:
    float radius = 0.5f;
    float priority = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSlot slot_;
};

}  // namespace engine
