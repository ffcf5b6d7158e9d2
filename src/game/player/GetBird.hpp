#pragma once

#include "engine/core/Component.hpp"

// The bird grant: its object is switched off when the bat lord's event is won. The next save stores it.
class GetBird final : public engine::Behaviour<GetBird> {
public:
    void OnDisable() override;
};
