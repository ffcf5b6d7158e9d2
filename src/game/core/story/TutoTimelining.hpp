#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// A step of the tutorial's timeline: the black hole, the final boss and the boss camera come on.
class TutoTimelining final : public engine::Behaviour<TutoTimelining> {
public:
    engine::Ref<engine::GameObject> blackhole;
    engine::Ref<engine::GameObject> lastBoss;
    engine::Ref<engine::GameObject> bossCam;

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
};
