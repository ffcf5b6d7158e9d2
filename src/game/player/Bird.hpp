#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// Marks the bird; the rider is attached to `body`.
class Bird final : public engine::Behaviour<Bird> {
public:
    engine::Ref<engine::Transform> body;

    void VisitRefs(engine::RefVisitor& visit) override { visit(body); }
};
