#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

// Shows and hides another object with its own.
class LinkGameobjectONOFF final : public engine::Behaviour<LinkGameobjectONOFF> {
public:
    engine::Ref<engine::GameObject> linkedObj;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(linkedObj); }
};
