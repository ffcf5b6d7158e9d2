#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavigationSystem.hpp"

namespace engine {

// Hands the path agent on its object the position of `target` at every navigation step while enabled.
// The target stays set across disabling; without one (or once it is gone) the destination is left alone.
class DestinationSetter final : public Behaviour<DestinationSetter> {
public:
    Ref<Transform> target;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visit) override { visit(target); }

private:
    friend class NavigationSystem;

    NavigationSlot slot_;
};

}  // namespace engine
