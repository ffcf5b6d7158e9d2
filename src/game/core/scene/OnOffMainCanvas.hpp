#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// Brings the main canvas back when its own object hides.
class OnOffMainCanvas final : public engine::Behaviour<OnOffMainCanvas> {
public:
    engine::Ref<engine::GameObject> mainCanvas;

    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(mainCanvas); }
};
