#pragma once

#include "engine/core/Component.hpp"

// The bird grant: its object is switched off at the end of the timeline that the bat lord's fall plays.
class GetBird final : public engine::Behaviour<GetBird> {
public:
    void OnDisable() override;
};
