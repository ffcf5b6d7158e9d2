#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// The tutorial's drag hint: a faded copy of a magic icon slides from its slot toward the field, again and
// again, while its object is on.
class TutoMagicMove final : public engine::Behaviour<TutoMagicMove> {
public:
    engine::Ref<engine::Transform> magicImg;
    engine::Ref<engine::Transform> origin;  // never read

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

private:
    void SetAlpha(float alpha);
};
