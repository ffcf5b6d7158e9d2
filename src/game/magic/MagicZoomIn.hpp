#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

// A close-up for as long as its object is on, when the player wants the skill cinematics: the view cuts to
// `cam` and blends back out.
class MagicZoomIn final : public engine::Behaviour<MagicZoomIn> {
public:
    static constexpr float kBlendOut = 0.5f;

    engine::Ref<engine::GameObject> cam;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(cam); }
};
