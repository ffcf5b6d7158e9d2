#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

// A world-space label that turns to the mage's camera when shown.
class FaceCamera final : public engine::Behaviour<FaceCamera> {
public:
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(label); }
    // Scene binding.
    void SetText(const std::string& str);
};
