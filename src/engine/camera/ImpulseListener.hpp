#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Lets the virtual camera on the same object take the rig's shakes, scaled by `gain`, while enabled.
class ImpulseListener final : public Behaviour<ImpulseListener> {
public:
    float gain = 1.0f;
};

}  // namespace engine
