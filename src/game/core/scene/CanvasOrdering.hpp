#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"

// Brings the waypoint canvas to the front while its object shows, and sends it behind when it hides.
class CanvasOrdering final : public engine::Behaviour<CanvasOrdering> {
public:
    static constexpr int kShownOrder = 10;
    static constexpr int kHiddenOrder = -1;

    engine::Ref<engine::Canvas> waypointCanvas;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(waypointCanvas); }
};
